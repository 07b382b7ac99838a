// The numeric cells of the quantity and cost statement: typed VAL and the grouped pictures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "plot/statement_number.h"
#include "support/test_support.h"

using namespace kov;

namespace {

// The quoted items of one line of the golden table.
std::vector<std::string> quoted_items(const std::string& line) {
  std::vector<std::string> items;
  for (std::size_t at = line.find('"'); at != std::string::npos;) {
    std::size_t end = line.find('"', at + 1);
    items.push_back(line.substr(at + 1, end - at - 1));
    at = line.find('"', end + 1);
  }
  return items;
}

}  // namespace

TEST(StatementNumber, GroupedPicturesOfTheGoldenTable) {
  std::istringstream table(test::golden("plot/print/grouped_pictures.txt"));
  int rows = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    auto items = quoted_items(line);
    ASSERT_EQ(items.size(), 4u) << line;
    double v = statement_value(items[0]);
    EXPECT_EQ(format_grouped("#,###.##", v), items[1]) << items[0];
    EXPECT_EQ(format_grouped("#,###,###", v), items[2]) << items[0];
    EXPECT_EQ(format_grouped("##,###,###", v), items[3]) << items[0];
    ++rows;
  }
  EXPECT_EQ(rows, 24);
}

TEST(StatementNumber, TiesFollowTheScaledDigits) {
  // 0.125, 2.5 and 1234.5 are exact and round up; 10.5 and 100.5 scale to just below a tie.
  EXPECT_EQ(format_grouped("#,###.##", 0.125), "    0.13");
  EXPECT_EQ(format_grouped("#,###,###", 2.5), "        3");
  EXPECT_EQ(format_grouped("#,###,###", 1234.5), "    1,235");
  EXPECT_EQ(format_grouped("#,###,###", 10.5), "       10");
  EXPECT_EQ(format_grouped("#,###,###", 100.5), "      100");
  // A rounding that carries into a new integer digit, and into an overflow.
  EXPECT_EQ(format_grouped("#,###,###", 999999.6), "1,000,000");
  EXPECT_EQ(format_grouped("#,###.##", 99999.996), "% 99999.996");
  // Below one the first digit cut off may be the leading digit itself.
  EXPECT_EQ(format_grouped("#,###,###", 0.5), "        1");
  EXPECT_EQ(format_grouped("#,###.##", 0.006), "    0.01");
  EXPECT_EQ(format_grouped("#,###.##", 0.0049), "    0.00");
  EXPECT_EQ(format_grouped("#,###.##", 1e-30), "    0.00");
}

TEST(StatementNumber, ValueKeepsThePrecisionItsTextCallsFor) {
  EXPECT_EQ(statement_value("1234.565"), 1234.56494140625);  // seven digits: single
  EXPECT_EQ(format_grouped("#,###.##", statement_value("1234.565")), "1,234.56");
  EXPECT_EQ(statement_value("1234.5650"), 1234.565);  // eight digits: double
  EXPECT_EQ(format_grouped("#,###.##", statement_value("1234.5650")), "1,234.57");
  EXPECT_EQ(format_grouped("#,###.##", statement_value("12345.6")), "% 12345.599609375");
  EXPECT_EQ(statement_value("123456789"), 123456789.0);       // whole: exact
  EXPECT_EQ(statement_value("1.5E3"), 1500.0);                // exponent E: single
  EXPECT_EQ(statement_value("0.1E0"), static_cast<double>(0.1f));
  EXPECT_EQ(statement_value("0.1D0"), 0.1);                   // exponent D: double
  EXPECT_EQ(statement_value("12,500"), 12.0);                 // stops at the comma
  EXPECT_EQ(statement_value("  1 500"), 1.0);
  EXPECT_EQ(statement_value("&H10"), 16.0);
  EXPECT_EQ(statement_value("0.0000001"), static_cast<double>(1e-7f));  // one significant digit
  EXPECT_EQ(format_grouped("##,###,###", statement_value("1D15")), "% 1D+015");
  // Beyond the single range the value is kept in double, beyond the double range at its largest.
  EXPECT_EQ(format_grouped("#,###.##", statement_value("1E99")), "% 1D+099");
  EXPECT_EQ(format_grouped("#,###.##", statement_value("-1D999")), "%-1.79769313486232D+308");
}
