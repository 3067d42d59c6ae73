// The settings file "data.conf": one typed setting a line, "T:key:value".
//
// A line counts only when its first ':' is its second character, a second
// ':' follows, and it does not begin with '#'. T is 'i' (whole number),
// 'f' (real) or 's' (text); any other type is ignored. The value runs from
// the second ':' to the end of the line; a number is read up to the first
// character that is not part of it, so a trailing comment is harmless.
// A later line with the same key wins.
#pragma once

#include <cstddef>
#include <istream>
#include <map>
#include <optional>
#include <string>

namespace vessel3d {

const char SEPARATORid = ':';
const char COMMENTid = '#';
const char INTEGid = 'i';
const char STRNGid = 's';
const char FLOATid = 'f';

// One setting as the file gives it.
struct Entry {
    std::string text; // the value, as written
    int line = 0;     // 1-based line number
};

struct Vars {
    std::map<std::string, Entry> intvars;
    std::map<std::string, Entry> floatvars;
    std::map<std::string, Entry> stringvars;
    void clear();
};

// Reads settings lines into vars. A UTF-8 byte-order mark at the start and
// a carriage return at a line's end (a file saved on Windows) are not part
// of the text.
void loadVars(std::istream& in, Vars& vars);

// Every value the game reads, checked.
struct Settings {
    int width = 0, height = 0, bpp = 0;
    int sizex = 0, sizey = 0;
    int qenemy = 0, defaultfuel = 0;
    float visibility = 0;
    float lightr = 0, lightg = 0, lightb = 0;
    float lights = 0, lightt = 0, lightu = 0, lightv = 0;
    float ccolorR = 0, ccolorG = 0, ccolorB = 0, ccolorA = 0;
    float defaultxpos = 0, defaultypos = 0, defaultzpos = 0;
    float defaultxspeed = 0, defaultyspeed = 0, defaultzspeed = 0;
    float defaultatcam = 0, defaultazcam = 0, defaultdistcam = 0;
    float shipheight = 0, shipradius = 0;
};

// Takes the game's settings out of vars. A key that no line gives reads as
// 0; a value that is not a number, out of its range, or (for reals) not
// finite is refused: the result is empty and `error` names the file, the
// key, the line and the allowed range.
std::optional<Settings> readSettings(const Vars& vars, const std::string& fileName, std::string& error);

// The largest settings file read (a few hundred bytes are enough).
const std::size_t kMaxDataConfBytes = std::size_t{1} << 20;

// Reads and checks the file at path. A file that cannot be opened or read
// (a folder), or one larger than kMaxDataConfBytes, is refused with the
// reason in `error` too.
std::optional<Settings> loadSettingsFile(const std::string& path, Vars& vars, std::string& error);

} // namespace vessel3d
