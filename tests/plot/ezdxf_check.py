#!/usr/bin/env python3
"""Reads the DXF drawings of the plot tests with an independent reader (ezdxf).

Usage: ezdxf_check.py <test_plot binary> <folder>
Runs the drawing tests with KOV_DXF_READER_DIR=<folder>, so that they keep every drawing
(name.dxf) with the entities it must hold (name.expect, cp932, one line each:
"kind layer linetype [vertex count or text]"). Each drawing must open with
ezdxf.readfile and hold exactly those entities, on layers and line types that its tables
define. ezdxf's audit is run and its findings are listed (they do not fail the test).
"""
import os
import shutil
import subprocess
import sys

import ezdxf


def handle_problems(path):
    """$HANDSEED must lie above every handle of the file, and no handle occurs twice."""
    with open(path, 'rb') as f:
        lines = f.read().split(b'\r\n')
    end = lines.index(b'EOF')
    pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, end, 2)]
    seed = None
    handles = []
    for i, (code, value) in enumerate(pairs):
        if code == b'9' and value == b'$HANDSEED':
            seed = int(pairs[i + 1][1], 16)
        elif code in (b'5', b'105') and value and pairs[i - 1][1] != b'$HANDSEED':
            # (the dimension style's group 5 is an empty arrow-block name)
            handles.append(int(value, 16))
    problems = []
    if len(set(handles)) != len(handles):
        problems.append('a handle occurs twice')
    if seed is None or seed <= max(handles):
        problems.append('$HANDSEED %s is not above the last handle %X' % (seed, max(handles)))
    return problems


def check(path, expect_path):
    problems = handle_problems(path)
    doc = ezdxf.readfile(path)
    with open(expect_path, 'rb') as f:
        expect = [l for l in f.read().decode('cp932').split('\r\n') if l]
    layers = {l.dxf.name for l in doc.layers}
    linetypes = {l.dxf.name for l in doc.linetypes}
    entities = list(doc.modelspace())
    if len(entities) != len(expect):
        problems.append('%d entities, expected %d' % (len(entities), len(expect)))
    for i, (e, x) in enumerate(zip(entities, expect)):
        kind, layer, linetype, *rest = x.split(' ', 3)
        got = [e.dxftype(), e.dxf.layer, e.dxf.get('linetype', '-') if e.dxftype() != 'TEXT' else '-']
        if e.dxftype() == 'LWPOLYLINE':
            got.append(str(len(e)))
        elif e.dxftype() == 'TEXT':
            got.append(e.dxf.text)
        want = [kind, layer, linetype] + rest
        if got != want:
            problems.append('entity %d: got %s, expected %s' % (i + 1, got, want))
        if e.dxf.layer not in layers:
            problems.append('entity %d: layer %s not in the LAYER table' % (i + 1, e.dxf.layer))
        if kind != 'TEXT' and e.dxf.linetype not in linetypes:
            problems.append('entity %d: line type %s not in the LTYPE table' % (i + 1, e.dxf.linetype))
    auditor = doc.audit()
    for a in auditor.errors:
        print('  audit error %s: %s' % (a.code, a.message))
    for a in auditor.fixes:
        print('  audit fix %s: %s' % (a.code, a.message))
    return problems


def main():
    binary, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    env = dict(os.environ, KOV_DXF_READER_DIR=folder)
    run = subprocess.run([binary, '--gtest_filter=DxfDrawing*'], env=env, cwd=folder,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if run.returncode != 0:
        print(run.stdout)
        print('the drawing tests failed')
        return 1
    names = sorted(n[:-4] for n in os.listdir(folder) if n.endswith('.dxf'))
    if not names:
        print('no drawing was kept')
        return 1
    failed = 0
    for name in names:
        print('%s.dxf' % name)
        try:
            problems = check(os.path.join(folder, name + '.dxf'),
                             os.path.join(folder, name + '.expect'))
        except Exception as exc:  # a drawing the reader cannot open
            problems = ['not readable: %s' % exc]
        for p in problems:
            print('  ' + p)
        failed += bool(problems)
    print('%d passed, %d failed' % (len(names) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
