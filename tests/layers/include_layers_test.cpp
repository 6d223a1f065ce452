// Every #include in src/ against the layers of the program: a folder includes its own
// headers and those of the folders below it, never one above it or beside it, and the
// store includes no Qt. Inside a folder no two files include each other, however
// many files stand between them.
#include "layer_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder may include the layers src/layers.cmake lets it use; the files at the top
// of src/ (main.cpp) stand above the composition root and may include every layer.
bool isLayer(const std::string& folder) {
    // Layers are the keys of kLayerUses, so a folder that exists but has no entry there is no
    // layer.
    return kLayerUses.count(folder) > 0;
}

// Says whether a file in folder may include a header of the layer used. Unless it is empty, folder
// must be a key of the map, as at() throws otherwise; callers check with isLayer first. A layer is
// not listed under itself, so the answer for a folder and itself is no, and violationsIn lets own
// headers through before it asks.
bool mayUse(const std::string& folder, const std::string& used) {
    return folder.empty() || kLayerUses.at(folder).count(used) > 0;
}

bool isQtHeader(const std::string& header) {
    // A capital Q covers <QString> as well as <QtCore/qstring.h>. The standard <queue> starts with
    // a small q but has no .h at its end, so it falls through both tests.
    if (header.starts_with("Q") || header.starts_with("qt5/") || header.starts_with("qt6/"))
        return true;
    // Qt's lower-case headers: <qstring.h>, <qobject.h>.
    return header.starts_with("q") && header.ends_with(".h");
}

// The folder of src/ an include names, or "" when it names none (a library's header).
std::string includedFolder(const std::string& fromFolder, const std::string& header, bool quoted) {
    // A relative include is resolved as text, without touching the disk, so made-up paths work
    // too. From notes, "../categories/a.h" becomes "categories/a.h" and gives categories;
    // "../../outside.h" becomes "../outside.h", whose first part is no layer.
    if (header.starts_with("./") || header.starts_with("../")) {
        const fs::path resolved = (fs::path(fromFolder) / header).lexically_normal();
        const std::string first = resolved.begin()->string();
        // ".." marks a path that lands in no layer. It must stay apart from "", which violationsIn
        // takes for a library's header and lets pass.
        return isLayer(first) ? first : std::string("..");
    }
    // With no slash, the quotes decide: "cc.h" is taken as a header beside the including file,
    // while <vector> is a library's.
    const auto slash = header.find('/');
    if (slash == std::string::npos)
        return quoted ? fromFolder : std::string();
    // "platform/twips.h" gives platform. "sys/stat.h" and "gtest/gtest.h" give "", since sys and
    // gtest are not layers; quotes or angle brackets make no difference here.
    const std::string first = header.substr(0, slash);
    return isLayer(first) ? first : std::string();
}

// The header is kept without its quotes or brackets, so quoted is the only trace of which were
// used; includedFolder and ownFolderUnit both depend on it.
struct IncludeLine {
    bool quoted = false;
    std::string header;
};

// The header a line includes, if it is an #include line: "#include", "  #  include"
// with the header in quotes or angle brackets.
std::optional<IncludeLine> includeOf(const std::string& line) {
    // Steps over blanks three times: before the #, before the word and before the opening mark. In
    // "  #  include <a.h>" at becomes 2, then 5, then 13. A line that starts with // fails at
    // once, so an include commented out that way does not count.
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return std::nullopt;
    // A bare "#include" ends here: the search starts at the end of the line and finds nothing. A
    // longer word such as include_next passes the comparison of seven characters but fails on the
    // next one, which is neither a quote nor a bracket.
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<'))
        return std::nullopt;
    const bool quoted = line[at] == '"';
    // The closing mark must match the opening one. What follows it, such as a comment at the end
    // of the line, is ignored.
    const std::size_t end = line.find(quoted ? '"' : '>', at + 1);
    if (end == std::string::npos)
        return std::nullopt;
    return IncludeLine{quoted, line.substr(at + 1, end - at - 1)};
}

// The breaches of the layers in one file's text; path is relative to src/.
std::vector<std::string> violationsIn(const std::string& path, const std::string& text) {
    // Only the first part of the path names the layer, so a file in a subfolder belongs to the
    // layer above it. A path with no slash gives the empty folder, which mayUse lets include every
    // layer.
    const auto slash = path.find('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    // The count goes up in the loop's head, so lines skipped by continue are counted too and the
    // message gives the file's real line number, from 1.
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto include = includeOf(line);
        if (!include)
            continue;
        const std::string& header = include->header;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        // This has to come before the folder is worked out: a Qt header belongs to no layer, so it
        // would be passed below as a library's.
        if (folder == "store" && isQtHeader(header)) {
            found.push_back(where + "the store includes " + header + "; it is plain C++");
            continue;
        }
        const std::string target = includedFolder(folder, header, include->quoted);
        if (target.empty() || target == folder)
            continue;
        // Tested before mayUse because ".." is no key of the map: asking what it may use, as the
        // branch below does, would throw.
        if (target == "..") {
            found.push_back(where + header + " reaches outside src/");
        } else if (!mayUse(folder, target)) {
            // Above, when the included layer may use this one; beside, when neither
            // may use the other.
            const bool above = mayUse(target, folder);
            // The cases further down look for parts of this wording, so a change here needs one
            // there. For platform including store, neither lists the other, which gives "beside".
            found.push_back(where + folder + " includes " + header + ", a layer " +
                            (above ? "above" : "beside") + " it");
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    return all;
}

// Reads the file's bytes unchanged. A file that cannot be opened gives an empty text, not an
// error.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The header of its own folder an include names, as "folder/name" without ".h", or
// "" when it names another folder's header or a library's.
std::string ownFolderUnit(const std::string& folder, const IncludeLine& include) {
    // Both spellings of an own header give the same unit: in notes, "dialog.h" and
    // "notes/dialog.h" both become "notes/dialog". Without that, one file would count as two units
    // and a circle through it could be missed.
    if (!include.quoted || !include.header.ends_with(".h"))
        return {};
    const std::string stem = include.header.substr(0, include.header.size() - 2);
    if (stem.find('/') == std::string::npos)
        return folder + "/" + stem;
    // The second search starts just past "folder/", so a further slash, as in "notes/sub/a", means
    // a deeper folder and gives "".
    return stem.starts_with(folder + "/") && stem.find('/', folder.size() + 1) == std::string::npos
               ? stem
               : std::string();
}

// The files of src/ (path relative to src/, text) as units: a header and the sources
// that include it first, as a source includes its own header first, are one unit;
// each unit has the units of its own folder it includes. Layers keep the folders
// apart, so a circle can only close inside one folder.
std::map<std::string, std::set<std::string>>
unitIncludes(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::set<std::string>> includes;
    for (const auto& [path, text] : files) {
        const auto slash = path.find('/');
        // Files at the top of src/ have no folder of their own to form a circle in, so they are
        // left out.
        if (slash == std::string::npos)
            continue;
        const std::string folder = path.substr(0, slash);
        // Dropping the extension puts notes/window.cpp and notes/window.h in one unit even before
        // their includes are read.
        std::string unit = path.substr(0, path.rfind('.'));
        std::vector<std::string> named;
        std::istringstream lines(text);
        std::string line;
        // Each include adds an entry, with "" for those outside the folder, so that front() is
        // truly the file's first include and not just the first own one.
        while (std::getline(lines, line))
            if (const auto include = includeOf(line))
                named.push_back(ownFolderUnit(folder, *include));
        // notes/window_font.cpp, which includes window.h first, joins the unit notes/window. A
        // source whose first include is a library's or another folder's header keeps the unit of
        // its own name.
        if (path.ends_with(".cpp") && !named.empty() && !named.front().empty())
            unit = named.front();
        // Files of one unit add to the same set, so an include in any of them counts for the unit.
        // The unit's own name is left out, or each source that includes its header would be a
        // circle of one.
        auto& into = includes[unit];
        for (const auto& other : named)
            if (!other.empty() && other != unit)
                into.insert(other);
    }
    return includes;
}

// Each circle of includes among the units, as "a -> b -> a", each told once.
std::vector<std::string> includeCircles(const std::map<std::string, std::string>& files) {
    // Walks the includes depth first. path holds the units from the start of the walk down to the
    // current one, and done those whose includes have all been followed. If any circle exists, at
    // least one is reported, so an empty result means there is none.
    const auto includes = unitIncludes(files);
    std::vector<std::string> circles;
    std::set<std::string> done;
    std::vector<std::string> path;
    std::function<void(const std::string&)> walk = [&](const std::string& unit) {
        // Meeting a unit that is still on the path closes a circle. Only the part from that unit
        // on is told: with path a, b, c and c including b, the text is "b -> c -> b", without a.
        if (const auto at = std::find(path.begin(), path.end(), unit); at != path.end()) {
            std::string circle;
            for (auto it = at; it != path.end(); ++it)
                circle += *it + " -> ";
            circles.push_back(circle + unit);
            return;
        }
        if (done.count(unit))
            return;
        // The unit stays on the path just while its includes are walked. Left there, it would make
        // a second way to the same header look like a circle.
        path.push_back(unit);
        if (const auto found = includes.find(unit); found != includes.end())
            for (const auto& next : found->second)
                walk(next);
        path.pop_back();
        done.insert(unit);
    };
    // Map and sets run in name order, so the same files always give the same text. That is why a
    // case can expect a circle to begin at notes/dialog rather than at notes/window.
    for (const auto& [unit, uses] : includes)
        walk(unit);
    return circles;
}

// The path need not exist: only its folder is used, and the text stands in for the file's content.
struct IncludeCase {
    const char* path;
    const char* text;
    const char* breach; // a part of the one message expected, or "" for none
};

// The texts are made up but are judged by the real kLayerUses, so a change to the layers can call
// for a change to these cases.
TEST(IncludeLayers, TellsEachIncludeUpwardOrAcross) {
    const IncludeCase cases[] = {
        {"control_center/control_center_window.cpp", "#include \"cc.h\"\n", ""},
        {"control_center/control_center_window.cpp",
         "#include \"platform/twips.h\"\n#include \"store/settings.h\"\n", ""},
        {"control_center/control_center_window.cpp",
         "#include \"platform/twips.h\"\n#include \"notes/open_note.h\"\n",
         "control_center/control_center_window.cpp:2: control_center includes notes/open_note.h, a "
         "layer beside it"},
        {"control_center/control_center_window.h", "  #  include <notes/note_window.h>\n",
         "a layer beside it"},
        {"control_center/control_center_window.cpp", "#include \"commands/command_map.h\"\n", ""},
        {"commands/command_map.cpp", "#include \"control_center/control_center_window.h\"\n",
         "commands includes control_center/control_center_window.h, a layer above it"},
        {"commands/command_map.h", "#include \"categories/category_rename_dialog.h\"\n",
         "a layer above it"},
        {"control_center/control_center_window.cpp", "// #include \"notes/open_note.h\"\n", ""},
        {"control_center/control_center_window.h",
         "#pragma once\n#include \"notes/open_note.h\" // a call\n",
         "control_center/control_center_window.h:2: "},
        {"notes/note_window.cpp", "#include \"commands/control_center.h\"\n", ""},
        {"notes/note_window.cpp", "#include \"control_center/control_center_window.h\"\n",
         "notes includes control_center/control_center_window.h, a layer beside it"},
        {"transfer/import_wizard.cpp", "#include \"control_center/control_center_window.h\"\n",
         "a layer beside it"},
        {"startup/startup_splash.cpp", "#include \"control_center/control_center_window.h\"\n", ""},
        {"notes/note_window.cpp", "#include \"../categories/category_rename_dialog.h\"\n",
         "notes includes ../categories/category_rename_dialog.h, a layer above it"},
        {"notes/note_window.cpp", "#include \"../../outside.h\"\n", "reaches outside src/"},
        {"categories/category_rename_dialog.cpp", "#include \"transfer/import_wizard.h\"\n",
         "categories includes transfer/import_wizard.h, a layer beside it"},
        {"platform/twips.cpp", "#include \"store/settings.h\"\n", "a layer beside it"},
        {"platform/twips.cpp", "#include \"resources/pictures.h\"\n", "a layer beside it"},
        {"store/settings.cpp", "#include <QString>\n", "the store includes QString"},
        {"store/settings.cpp", "#include <qt6/QtCore/qstring.h>\n", "the store includes"},
        {"store/settings.cpp", "#include <queue>\n#include <sys/stat.h>\n", ""},
        {"platform/twips.cpp", "#include <QScreen>\n#include <gtest/gtest.h>\n", ""},
        {"startup/startup_splash.cpp", "#include \"categories/category_dialog.h\"\n", ""},
        {"categories/category_rename_dialog.cpp", "#include \"startup/startup_splash.h\"\n",
         "a layer above it"},
        {"main.cpp", "#include \"startup/startup_splash.h\"\n#include \"store/program_folder.h\"\n",
         ""},
    };
    for (const auto& c : cases) {
        const auto found = violationsIn(c.path, c.text);
        if (std::string(c.breach).empty()) {
            EXPECT_TRUE(found.empty()) << c.path << " " << c.text << joined(found);
        } else {
            // An ASSERT, as front() below needs an element. It ends the test, so the cases after a
            // failing one are not run.
            ASSERT_EQ(found.size(), 1u) << c.path << " " << c.text << joined(found);
            EXPECT_NE(found.front().find(c.breach), std::string::npos)
                << found.front() << " lacks: " << c.breach;
        }
    }
}

// The files are given as unitIncludes takes them, path to text. A header left out of the map still
// works as a unit, since sources and includes name it.
struct CircleCase {
    const char* name;
    std::map<std::string, std::string> files;
    const char* circle; // the one circle expected, or "" for none
};

// In the last case window.cpp alone includes nothing but its header. window_font.cpp joins the
// same unit and adds notes/font, which includes notes/window in turn, so the circle shows only if
// the sources of a unit are taken together.
TEST(IncludeLayers, TellsEachCircleOfIncludesInsideAFolder) {
    const CircleCase cases[] = {
        {"a window and its dialog include each other",
         {{"notes/window.cpp", "#include \"window.h\"\n#include \"notes/dialog.h\"\n"},
          {"notes/window.h", ""},
          {"notes/dialog.cpp", "#include \"dialog.h\"\n#include \"notes/window.h\"\n"},
          {"notes/dialog.h", ""}},
         "notes/dialog -> notes/window -> notes/dialog"},
        {"one way only",
         {{"notes/window.cpp", "#include \"window.h\"\n#include \"dialog.h\"\n"},
          {"notes/dialog.cpp", "#include \"dialog.h\"\n#include <QDialog>\n"}},
         ""},
        {"three files round",
         {{"store/a.cpp", "#include \"a.h\"\n#include \"b.h\"\n"},
          {"store/b.h", "#include \"store/c.h\"\n"},
          {"store/c.cpp", "#include \"c.h\"\n#include \"a.h\"\n"}},
         "store/a -> store/b -> store/c -> store/a"},
        {"a source of two that include their one header",
         {{"notes/window.cpp", "#include \"window.h\"\n#include \"dialog.h\"\n"},
          {"notes/window_records.cpp", "// records\n#include \"window.h\"\n"},
          {"notes/dialog.h", "#include \"platform/twips.h\"\n"}},
         ""},
        {"the same names in two folders are no circle",
         {{"notes/window.cpp", "#include \"window.h\"\n#include \"platform/window.h\"\n"},
          {"platform/window.cpp", "#include \"window.h\"\n"}},
         ""},
        {"a second source of a unit closes the circle",
         {{"notes/window.cpp", "#include \"window.h\"\n"},
          {"notes/window_font.cpp", "#include \"window.h\"\n#include \"font.h\"\n"},
          {"notes/font.cpp", "#include \"font.h\"\n#include \"notes/window.h\"\n"}},
         "notes/font -> notes/window -> notes/font"},
    };
    for (const auto& c : cases) {
        const auto found = includeCircles(c.files);
        if (std::string(c.circle).empty()) {
            EXPECT_TRUE(found.empty()) << c.name << ": " << joined(found);
        } else {
            ASSERT_EQ(found.size(), 1u) << c.name << ": " << joined(found);
            // The whole text is compared, so the unit at which the circle starts counts as well.
            EXPECT_EQ(found.front(), c.circle) << c.name;
        }
    }
}

TEST(IncludeLayers, NoTwoFilesOfAFolderIncludeEachOther) {
    const fs::path root(DEDERUV_SOURCE_DIR);
    std::map<std::string, std::string> files;
    // Keys are relative to the root with forward slashes on every platform, because unitIncludes
    // finds the folder by searching for '/'.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            files[entry.path().lexically_relative(root).generic_string()] = readFile(entry.path());
    }
    // With no files there are no circles, so without this floor a wrong root would pass the test.
    ASSERT_GT(files.size(), 100u) << "the sources were not found";
    const auto found = includeCircles(files);
    EXPECT_TRUE(found.empty()) << joined(found);
}

// Looks only at the folders directly under the root. Comparing the two sets fails both ways: for a
// folder that the map lacks, and for a layer of the map that has no folder.
TEST(IncludeLayers, EveryFolderOfTheSourcesIsOnTheMap) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(DEDERUV_SOURCE_DIR))
        if (entry.is_directory())
            folders.insert(entry.path().filename().string());
    std::set<std::string> mapped;
    for (const auto& [folder, uses] : kLayerUses)
        mapped.insert(folder);
    EXPECT_EQ(folders, mapped);
}

// The checks together also rule out longer circles of layers. If a used b, b used c and c used a,
// then a would have to use c as well, and a and c would use each other.
TEST(IncludeLayers, TheMapPointsOneWay) {
    for (const auto& [folder, uses] : kLayerUses) {
        for (const auto& used : uses) {
            // Has to stop the test, since mayUse and at() below throw for a name that is not on
            // the map.
            ASSERT_TRUE(isLayer(used)) << folder << " uses " << used << ", no layer of the map";
            EXPECT_NE(used, folder) << folder << " lists itself";
            EXPECT_FALSE(mayUse(used, folder)) << folder << " and " << used << " use each other";
            // What a layer uses, it uses with all that one uses: the libraries link so.
            for (const auto& below : kLayerUses.at(used))
                EXPECT_TRUE(mayUse(folder, below))
                    << folder << " uses " << used << " but not " << below << ", which it uses";
        }
    }
}

TEST(IncludeLayers, NoFileOfTheSourcesIncludesUpwardOrAcross) {
    const fs::path root(DEDERUV_SOURCE_DIR);
    std::map<std::string, int> filesOfFolder;
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        const std::string path = entry.path().lexically_relative(root).generic_string();
        const auto slash = path.find('/');
        const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
        // Stops before violationsIn, where mayUse would throw for a folder without an entry.
        ASSERT_TRUE(folder.empty() || isLayer(folder)) << path << " is in a folder not on the map";
        ++filesOfFolder[folder];
        const auto breaches = violationsIn(path, readFile(entry.path()));
        // Breaches are gathered over all files and told together at the end, so one run shows the
        // full list.
        found.insert(found.end(), breaches.begin(), breaches.end());
    }
    // Every layer was read, so a wrong source folder cannot pass for a clean one.
    EXPECT_GT(filesOfFolder[""], 0) << "no source read at the top of src/";
    // The index operator makes a count of 0 for a layer that no file was read from, so such a
    // layer fails the check by name.
    for (const auto& [folder, uses] : kLayerUses)
        EXPECT_GT(filesOfFolder[folder], 0) << "no source read in src/" << folder;
    EXPECT_TRUE(found.empty()) << joined(found);
}

} // namespace
