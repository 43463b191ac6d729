// The per-language dictionary of bracketed keys ("[GAME title]" -> "Faunora"),
// the name lists for animals, guests and keepers, and the rescue reasons.
//
// DATA/text/defaultlang.txt   optional; line 1 = ID of the default language (else "eng")
// DATA/text/<ID>/main.txt     line 1 display name, line 2 the ID; also a dictionary file
// DATA/text/<ID>/*.txt        dictionary files, "[KEY] text" per line, read in name order
// DATA/text/<ID>/names-first.lst, names-last.lst, names-wfirst.lst, names-wlast.lst (optional),
// rescue-reasons.lst          one entry per line
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Splits text bytes into lines. A byte-order mark selects UTF-8, UTF-16 LE or
// UTF-16 BE (converted to UTF-8); without one the bytes are taken as UTF-8.
// Lines end at CR LF, LF or CR; the line ends are not kept.
std::vector<std::string> DecodeTextLines(const std::vector<uint8_t>& bytes);
// Reads a file with DecodeTextLines. False when the file cannot be read.
bool ReadTextLinesFile(const std::string& path, std::vector<std::string>& lines);

class TTranslate {
 public:
  // Keys in load order, their texts in parallel.
  std::vector<std::string> Findex;
  std::vector<std::string> Flines;
  std::vector<std::string> FNames1;  // first names (last names when reverseNames)
  std::vector<std::string> FNames2;  // last names (first names when reverseNames)
  std::vector<std::string> FNames3;  // women's first names (women's last names when reverseNames)
  std::vector<std::string> FNames4;  // women's last names (women's first names when reverseNames)
  std::vector<std::string> FRescueReasons;
  std::vector<std::string> LanguageList;  // display names of the installed languages
  std::vector<std::string> DirList;       // their IDs (= folder names), parallel to LanguageList
  std::vector<std::string> FolderList;    // the folder each language was found in, parallel too
  std::string defaultLanguage;            // ID preselected in the language window
  int selectedLanguage = -1;              // index of the loaded language, -1 none
  bool womanLastnames = false;
  bool reverseNames = false;  // the language writes the last name first
  bool noInput = false;       // the language has no text input

  // The folder that holds DATA/ (empty = the current directory).
  std::string rootFolder;

  // Draws of one name or reason before the last drawn entry is taken as it is
  // (lists whose entries can never satisfy the length rule would loop forever).
  static constexpr int kMaxDraws = 100;

  // Lists the installed languages and reads the default language.
  void Init();
  // Index of a language ID in DirList (case-insensitive), -1 if absent.
  int GetLangID(std::string_view langSTR) const;
  std::string GetLangDir(int langID) const;
  // Loads the dictionary, name lists and rescue reasons of a language. An index
  // outside the list loads language 0; nothing is loaded when none is installed.
  void LoadDictionary(int languageIndex);

  // Text of the last entry with exactly this key; the key itself when missing.
  std::string GetTR(std::string_view instr) const;
  // True when the dictionary has the key.
  bool HasTR(std::string_view instr) const;
  // GetTR written one character per line (each followed by CR LF); empty when the
  // text has fewer than two characters.
  std::string GetTRh(std::string_view instr) const;
  // Appends an entry (a later entry with the same key wins).
  void AddTR(const std::string& varSTR, const std::string& langSTR);
  // Reads one dictionary file's lines into the dictionary.
  void AddDictionaryLines(const std::vector<std::string>& lines);

  // A random entry of FNames1..FNames4, 1 to 10 characters long; empty when the list is empty.
  std::string GetName0() const;
  std::string GetName1() const;
  std::string GetName2() const;
  std::string GetName3() const;
  std::string GetForename(bool woman) const;
  std::string GetLastname(bool woman) const;
  // A full name of 1 to 11 characters; empty when a name list is missing.
  std::string GetName(bool woman) const;
  // A random non-empty rescue reason; empty when there is none.
  std::string GetRescueReason() const;

  // Empties the dictionary, the name lists and the switches.
  void Clear();

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  };
  // Key -> index of its last entry in Findex/Flines.
  std::unordered_map<std::string, size_t, Hash, Equal> fLookup;

  std::string TextFolder() const;
  static std::string DrawName(const std::vector<std::string>& list);
};

// The game's dictionary.
extern TTranslate Translator;

// Number of characters (UTF-8 code points) in a text.
size_t Utf8Length(std::string_view text);
