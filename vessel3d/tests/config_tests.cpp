// The settings file: which lines count, and which values the game refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Config.h"

using namespace vessel3d;

namespace {

// Takes the text through the same loadVars step as a file would go, but stops there: values are
// still unchecked text, and ranges are judged later by readSettings.
Vars parse(const std::string& text)
{
    Vars v;
    std::istringstream in(text);
    loadVars(in, v);
    return v;
}

// A whole file the game accepts; each case appends lines to it.
const char* const kGood =
    "i:width:800\ni:height:600\ni:bpp:32\ni:sizex:128\ni:sizey:128\ni:qenemy:3\n"
    "i:defaultfuel:3000\nf:visibility:100\nf:defaultdistcam:25\nf:shipheight:1\nf:shipradius:1\n";

// A line that counts sets one of the three keys and `value`; an ignored line leaves all four null.
// Null and "" differ here: "i::7" is stored under an empty key.
struct LineCase {
    const char* text;
    const char* intKey;   // expected in intvars (or null)
    const char* floatKey; // expected in floatvars (or null)
    const char* strKey;   // expected in stringvars (or null)
    const char* value;    // the stored value text
};

} // namespace

TEST(DataConfLines, AcceptedAndIgnoredForms)
{
    // The value is whatever follows the second colon, so later colons and a trailing "# far plane"
    // stay in the stored text. A carriage return at the end and a UTF-8 byte order mark at the
    // start are dropped, but a leading space makes the line ignored.
    const LineCase cases[] = {
        {"i:width:800", "width", nullptr, nullptr, "800"},
        {"f:visibility:100.5 # far plane", nullptr, "visibility", nullptr, "100.5 # far plane"},
        {"s:nombre:Tolvar: el grande", nullptr, nullptr, "nombre", "Tolvar: el grande"},
        {"i:width:800\r", "width", nullptr, nullptr, "800"},
        {"\xEF\xBB\xBFi:width:640", "width", nullptr, nullptr, "640"},
        {"i::7", "", nullptr, nullptr, "7"},
        // Ignored: no type, type twice, a comment, an unknown type, one colon.
        {":width:800", nullptr, nullptr, nullptr, nullptr},
        {"ii:width:800", nullptr, nullptr, nullptr, nullptr},
        {"#i:width:800", nullptr, nullptr, nullptr, nullptr},
        {"x:width:800", nullptr, nullptr, nullptr, nullptr},
        {"i:width", nullptr, nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr, nullptr},
        {" i:width:800", nullptr, nullptr, nullptr, nullptr},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        Vars v = parse(c.text);
        // Counting over the three maps shows that an ignored line left nothing anywhere, and that
        // an accepted one wasn't stored under a second type as well.
        size_t total = v.intvars.size() + v.floatvars.size() + v.stringvars.size();
        if (!c.value) {
            EXPECT_EQ(total, 0u);
            continue;
        }
        EXPECT_EQ(total, 1u);
        const auto& map = c.intKey ? v.intvars : c.floatKey ? v.floatvars : v.stringvars;
        const char* key = c.intKey ? c.intKey : c.floatKey ? c.floatKey : c.strKey;
        // Must be an ASSERT: the at() calls below would throw if the key were absent.
        ASSERT_EQ(map.count(key), 1u);
        EXPECT_EQ(map.at(key).text, c.value);
        EXPECT_EQ(map.at(key).line, 1);
    }
}

TEST(DataConfLines, LaterLineWinsAndKeepsItsLineNumber)
{
    Vars v = parse("i:width:800\n# note\ni:width:1024\n");
    EXPECT_EQ(v.intvars.at("width").text, "1024");
    EXPECT_EQ(v.intvars.at("width").line, 3);
}

struct ValueCase {
    const char* extra;  // appended to kGood
    bool accepted;
    const char* message; // expected error text (accepted: unused)
};

TEST(DataConfValues, ReadOrRefused)
{
    // Several cases sit right at a limit. 2147483648 is one past the largest 32-bit int, and 1e39
    // overflows a float, so it is reported as not finite. For the grid, 256 x 257 = 65792
    // vertices, while 255 by 255 would give exactly 65536. Both sizes must be raised for that
    // refusal: sizex 255 with kGood's sizey of 128 makes just 33024. Text after a number is
    // tolerated, as in "250 trailing words", but a value must begin with one.
    const ValueCase cases[] = {
        {"", true, ""},
        {"f:visibility:250 trailing words\n", true, ""},
        // The terrain drawn round the craft grows with the square of the
        // visibility: past 1000 a frame would take minutes.
        {"f:visibility:1001\n", false,
         "data.conf, line 12: \"visibility\" value \"1001\" is out of range; it must be a number above 10 up to "
         "1000"},
        {"i:width:1024\r\n", true, ""},
        {"i:width:0\n", false,
         "data.conf, line 12: \"width\" value \"0\" is out of range; it must be a whole number from 1 to 16384"},
        {"i:height:0\n", false,
         "data.conf, line 12: \"height\" value \"0\" is out of range; it must be a whole number from 1 to 16384"},
        {"i:width:99999999999999999999\n", false,
         "data.conf, line 12: \"width\" value \"99999999999999999999\" is out of range; it must be a whole number "
         "from 1 to 16384"},
        {"i:defaultfuel:2147483648\n", false,
         "data.conf, line 12: \"defaultfuel\" value \"2147483648\" is out of range; it must be a whole number"},
        {"i:width:ancho\n", false,
         "data.conf, line 12: \"width\" value \"ancho\" is not a whole number; it must be a whole number from 1 "
         "to 16384"},
        {"i:sizex:0\n", false,
         "data.conf, line 12: \"sizex\" value \"0\" is out of range; it must be a whole number from 1 to 65535"},
        {"i:sizex:255\ni:sizey:256\n", false,
         "data.conf, lines 12 and 13: \"sizex\" 255 and \"sizey\" 256 give 65792 terrain vertices; (sizex + 1) x "
         "(sizey + 1) must be at most 65536"},
        {"i:qenemy:-1\n", false,
         "data.conf, line 12: \"qenemy\" value \"-1\" is out of range; it must be a whole number from 0 to 10000"},
        {"f:visibility:10\n", false,
         "data.conf, line 12: \"visibility\" value \"10\" is out of range; it must be a number above 10 up to "
         "1000"},
        {"f:visibility:inf\n", false,
         "data.conf, line 12: \"visibility\" value \"inf\" is not a finite number; it must be a number above 10 "
         "up to 1000"},
        {"f:lightr:nan\n", false,
         "data.conf, line 12: \"lightr\" value \"nan\" is not a finite number; it must be a finite number"},
        {"f:lightr:1e39\n", false,
         "data.conf, line 12: \"lightr\" value \"1e39\" is not a finite number; it must be a finite number"},
        {"f:defaultdistcam:0\n", false,
         "data.conf, line 12: \"defaultdistcam\" value \"0\" is out of range; it must be a number above 0 up to "
         "1e+06"},
        {"f:shipradius:0\n", false,
         "data.conf, line 12: \"shipradius\" value \"0\" is out of range; it must be a number above 0 up to 255"},
        {"f:defaultxpos:abc\n", false,
         "data.conf, line 12: \"defaultxpos\" value \"abc\" is not a number; it must be a number from -1e+06 to "
         "1e+06"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.extra);
        Vars v = parse(std::string(kGood) + c.extra);
        std::string error;
        // No file is opened here; the name is just the prefix of the error text.
        auto s = readSettings(v, "data.conf", error);
        EXPECT_EQ(s.has_value(), c.accepted);
        // The message is compared in full, so rewording an error or changing a limit in the reader
        // means updating this table.
        if (!c.accepted) {
            EXPECT_EQ(error, c.message);
        }
    }
}

// Absence is treated by key: defaultzspeed and ccolorA quietly become 0, while width and height,
// for which 0 is out of range, are reported as missing. Such a message has no line number, as
// there is no line to point at.
TEST(DataConfValues, AbsentKeysReadAsZeroOrAreReportedMissing)
{
    Vars v = parse(kGood);
    std::string error;
    auto s = readSettings(v, "data.conf", error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width, 800);
    EXPECT_EQ(s->qenemy, 3);
    EXPECT_FLOAT_EQ(s->visibility, 100);
    EXPECT_EQ(s->defaultzspeed, 0.0f); // never given
    EXPECT_EQ(s->ccolorA, 0.0f);

    // The rest of `v` stays valid, so the refusal can come just from the missing width.
    v.intvars.erase("width");
    EXPECT_FALSE(readSettings(v, "data.conf", error));
    EXPECT_EQ(error, "data.conf: \"width\" is missing; it must be a whole number from 1 to 16384");

    // A width given as a real is not the whole number the game reads.
    Vars w = parse(std::string(kGood) + "f:height:600\n");
    // Leaves height in floatvars alone. The lookup goes by type as well as name, so the entry
    // under "f" doesn't stand in for the whole number.
    w.intvars.erase("height");
    EXPECT_FALSE(readSettings(w, "data.conf", error));
    EXPECT_EQ(error, "data.conf: \"height\" is missing; it must be a whole number from 1 to 16384");
}

TEST(DataConfValues, FilesThatCannotBeReadAreReported)
{
    char pattern[] = "/tmp/vessel3d-conf-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string good = dir + "/good.conf", huge = dir + "/huge.conf";
    // The unnamed stream closes at the end of the statement, which flushes the settings before
    // loadSettingsFile opens them.
    std::ofstream(good) << kGood;
    {
        std::ofstream(huge) << kGood;
        // The file begins with the same accepted settings as good.conf and is stretched to one
        // byte past the cap, so its size is what gets it refused.
        std::filesystem::resize_file(huge, kMaxDataConfBytes + 1);
    }
    const struct {
        std::string path, error;
    } cases[] = {
        {"/nonexistent/data.conf", "/nonexistent/data.conf: cannot open the settings file (No such file or directory)"},
        // A folder opens but cannot be read.
        {dir, dir + ": Is a directory"},
        {huge, huge + ": the file is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Settings and error start empty for each path, so a message from the previous case can't
        // satisfy this one.
        Vars v;
        std::string error;
        EXPECT_FALSE(loadSettingsFile(c.path, v, error));
        EXPECT_EQ(error, c.error);
    }
    Vars v;
    std::string error;
    // The counterpart to the refusals: the same loader accepts a readable file and hands back the
    // parsed values, here sizex 128 from kGood.
    auto s = loadSettingsFile(good, v, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->sizex, 128);
    std::filesystem::remove_all(dir);
}
