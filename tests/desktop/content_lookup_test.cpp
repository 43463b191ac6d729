// Where the game finds DATA/: the working folder first, then beside the
// executable, then ../share/faunora from it (an installed game), and the
// message that names every place when none holds the content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "shell/resources.h"

namespace fs = std::filesystem;

namespace {

// A folder tree of the test's own: work/ (the working folder) and
// prefix/bin (the executable's folder) with prefix/share/faunora beside it.
class ContentLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("faunora-lookup-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "work");
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "prefix" / "share" / "faunora");
  }
  void TearDown() override {
    ResourceRoot.clear();
    fs::remove_all(root);
  }
  fs::path Place(const std::string& name) const {
    if (name == "work") return root / "work";
    if (name == "bin") return root / "prefix" / "bin";
    return root / "prefix" / "share" / "faunora";
  }
  void PutContent(const fs::path& folder) {
    fs::create_directories(folder / "DATA" / "graphics");
    std::ofstream(folder / "DATA" / "graphics" / "faunora.asvf") << "archive";
  }
  fs::path root;
};

TEST_F(ContentLookupTest, TheFirstPlaceWithTheMainArchiveWins) {
  const struct {
    const char* name;
    std::set<std::string> withContent;  // "work", "bin", "share"
    std::set<std::string> emptyData;    // a DATA folder without the main archive
    const char* found;                  // nullptr: none
  } cases[] = {
      {"started from the build folder", {"work", "bin"}, {}, "work"},
      {"a DATA of the working folder comes first", {"work", "bin", "share"}, {}, "work"},
      {"beside the game", {"bin", "share"}, {}, "bin"},
      {"installed", {"share"}, {}, "share"},
      {"a DATA without its main archive is passed by", {"share"}, {"work", "bin"}, "share"},
      {"nowhere", {}, {"work"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const std::string& p : c.withContent) PutContent(Place(p));
    for (const std::string& p : c.emptyData) fs::create_directories(Place(p) / "DATA" / "graphics");
    ResourceRoot = "before";
    std::string message;
    const bool found = LocateContent((root / "work").string(), (root / "prefix" / "bin").string(), message);
    EXPECT_EQ(found, c.found != nullptr) << message;
    if (c.found) {
      EXPECT_EQ(fs::path(ResourceRoot), Place(c.found));
      EXPECT_TRUE(message.empty());
    } else {
      EXPECT_EQ(ResourceRoot, "before") << "nothing found, nothing changed";
    }
  }
}

TEST_F(ContentLookupTest, TheMessageNamesEveryPlaceInOrder) {
  std::string message;
  ASSERT_FALSE(LocateContent((root / "work").string(), (root / "prefix" / "bin").string(), message));
  EXPECT_EQ(message.rfind("Content data files missing: main archive (DATA/graphics/faunora.asvf)", 0), 0u)
      << message;
  const std::vector<std::string> places = {
      (root / "work" / "DATA").string() + " (the working folder)",
      (root / "prefix" / "bin" / "DATA").string() + " (beside the game)",
      (root / "prefix" / "share" / "faunora" / "DATA").string() + " (the installed content)",
  };
  size_t at = 0;
  for (const std::string& place : places) {
    const size_t found = message.find(place, at);
    ASSERT_NE(found, std::string::npos) << place << " in " << message;
    at = found + place.size();
  }
}

TEST_F(ContentLookupTest, PlacesAreAbsoluteAndTriedOnce) {
  // The executable's ../share is resolved; a relative working folder is made absolute.
  std::vector<TContentPlace> places =
      ContentPlaces((root / "work").string(), (root / "prefix" / "bin/").string());
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places[2].folder, (root / "prefix" / "share" / "faunora").string());
  EXPECT_EQ(places[1].folder, (root / "prefix" / "bin").string()) << "no trailing slash";
  places = ContentPlaces(".", "");
  ASSERT_EQ(places.size(), 1u) << "without the executable's folder only the working folder";
  EXPECT_EQ(places[0].folder, fs::current_path().string());
  // Started in the folder of the game: that folder is looked at once.
  places = ContentPlaces((root / "prefix" / "bin").string(), (root / "prefix" / "bin").string());
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].what, "the working folder");
  EXPECT_EQ(places[1].what, "the installed content");
}

}  // namespace
