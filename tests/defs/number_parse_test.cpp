/*
 * Checks ParseInt, ParseReal and RealOrZero against tables of texts, each row giving whether the
 * text must parse and the value it must give. The integer rows cover signs, surrounding blanks, a
 * trailing carriage return and both int32 limits. The real rows take a dot or a comma as the
 * decimal separator, and they refuse inf, nan, hex and grouped digits. The real table runs a
 * second time under a locale whose decimal separator is a comma.
 */
#include "core/number_parse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace {

struct IntCase {
  const char* text;
  bool ok;
  int32_t value;
};

TEST(NumberParse, Integers) {
  const IntCase cases[] = {
      {"42", true, 42},
      {" -7 ", true, -7},
      {"+5", true, 5},
      {"0", true, 0},
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"-2147483648", true, INT32_MIN},
      {"", false, 0},
      {"  ", false, 0},
      {"12a", false, 0},
      {"1.5", false, 0},
      {"--1", false, 0},
      {"+-1", false, 0},
      {"1 2", false, 0},
      {"12\r", true, 12},
  };
  for (const IntCase& c : cases) {
    // 99 is a sentinel that no row expects, so a failed parse that still writes to the field shows
    // up in the second check.
    int32_t value = 99;
    EXPECT_EQ(ParseInt(c.text, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.ok ? c.value : 99) << '"' << c.text << "\" must leave the field alone when it fails";
  }
}

struct RealCase {
  const char* text;
  bool ok;
  double value;
};

const RealCase kRealCases[] = {
    {"0.75", true, 0.75}, {"0,75", true, 0.75},  {"-1,5", true, -1.5},  {" 2 ", true, 2.0},
    {"1e2", true, 100.0}, {"+3.25", true, 3.25}, {".5", true, 0.5},     {"abc", false, 0},
    {"", false, 0},       {"1.2.3", false, 0},   {"1,234.5", false, 0}, {"inf", false, 0},
    {"nan", false, 0},    {"0x10", false, 0},    {"1.5x", false, 0},
};

void CheckReals() {
  for (const RealCase& c : kRealCases) {
    double value = 99;
    EXPECT_EQ(ParseReal(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
    }
    // RealOrZero turns every refused text into 0, so the expected value is the row's value as a
    // float, or 0 when the row must fail.
    EXPECT_FLOAT_EQ(RealOrZero(c.text), c.ok ? static_cast<float>(c.value) : 0.0f) << '"' << c.text << '"';
  }
}

TEST(NumberParse, RealsTakeDotOrCommaAndUnparsableIsZero) {
  CheckReals();
}

// The same texts give the same values while the process uses a locale whose
// decimal separator is a comma.
TEST(NumberParse, RealsIgnoreACommaLocale) {
  // Passing nullptr only queries the locale. The name is copied into a std::string because a later
  // setlocale call may overwrite the returned buffer.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "de_DE",
                              "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"};
  bool comma = false;
  for (const char* name : candidates) {
    // A candidate counts only if it is installed and its decimal point really is a comma.
    if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
      comma = true;
      break;
    }
  }
  if (!comma) {
    // Restore the locale before skipping, because GTEST_SKIP returns from the test at once.
    std::setlocale(LC_NUMERIC, saved.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  CheckReals();
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
