// Checks and copies the dictionaries of content/text/ into DATA/text/.
//
// A language is a folder content/text/<ID>/ with main.txt (line 1 the display
// name, line 2 the ID, equal to the folder name), any number of dictionary files
// *.txt ("[KEY] text" lines, UTF-8) and the name lists *.lst. DATA gets every
// file with a UTF-8 byte-order mark in front (added when the source has none).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace textgen {

struct Problem {
  std::string file;
  int line = 0;  // 0 = the whole file
  std::string message;
  bool fatal = true;  // false: a warning that does not stop the build
};

// Decoded lines of a text file (BOM removed, CR LF and LF accepted). False when
// the bytes are not valid UTF-8.
bool SplitUtf8Lines(const std::vector<uint8_t>& bytes, std::vector<std::string>& lines);
size_t Utf8Chars(const std::string& s);

// A dictionary file: every line starting with "[" needs a "]" followed by one
// blank (or the end of the line). Fills keys (key -> line number).
void CheckDictionary(const std::string& file, const std::vector<std::string>& lines,
                     std::map<std::string, int>& keys, std::vector<Problem>& problems);

// The name lists of one language. A single name has 1..10 characters and every
// first name must fit with every last name of its list pairing as "first last"
// in 11 characters (the name generator redraws until a name fits, so a list
// that cannot fit would stall it; lists where everything fits never redraw).
// womenLast may be empty (then last names serve for women too).
void CheckNames(const std::string& folder, const std::vector<std::string>& first,
                const std::vector<std::string>& last, const std::vector<std::string>& womenFirst,
                const std::vector<std::string>& womenLast, std::vector<Problem>& problems);

// rescue-reasons.lst: non-empty clauses of at most 255 bytes without a final
// full stop (the game adds it).
void CheckRescueReasons(const std::string& file, const std::vector<std::string>& lines,
                        std::vector<Problem>& problems);

// Checks content/text and writes DATA/text: returns false when a fatal problem
// was found (nothing is written then).
bool BuildText(const std::string& contentText, const std::string& outText, std::vector<Problem>& problems);

std::string Format(const Problem& p);

}  // namespace textgen
