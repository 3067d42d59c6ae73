/*
 * Turns the text of a settings file into a checked Settings, or into one message saying why it was
 * refused. The bytes are read whole, loadVars sorts the lines into three maps by type letter, and
 * readSettings draws each value out of them through a Reader that checks its range. The first
 * refusal ends the work, so a caller gets either a complete Settings or none. The maps keep the
 * raw text and line numbers, which is what lets a message point at the offending line.
 */
#include "Config.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "checked_read.h"

namespace vessel3d {

// loadVars only adds or replaces entries, so a Vars that is used again has to be emptied here or
// keys of the earlier file survive.
void Vars::clear()
{
    intvars.clear();
    floatvars.clear();
    stringvars.clear();
}

void loadVars(std::istream& in, Vars& vars)
{
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so the number matches what an editor shows.
        ++number;
        // Left in place, the three mark bytes would push the first ':' from index 1 to 4 and the
        // line would be dropped.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == COMMENTid)
            continue;
        // The test against 1 also rejects a line with no separator, since npos is not 1.
        size_t first = line.find(SEPARATORid);
        if (first != 1)
            continue;
        size_t second = line.find(SEPARATORid, first + 1);
        if (second == std::string::npos)
            continue;
        // For "i:width:640 # px", first is 1 and second is 7, so the key is the 5 characters
        // "width" and the text is "640 # px". Further colons stay in the value.
        Entry e{line.substr(second + 1), number};
        std::string key = line.substr(first + 1, second - first - 1);
        switch (line[0]) {
        case INTEGid: vars.intvars[key] = e; break;
        case FLOATid: vars.floatvars[key] = e; break;
        case STRNGid: vars.stringvars[key] = e; break;
        default: break;
        }
    }
}

namespace {

// Looks up one key at a time in the map of its type and checks it. A getter that refuses has
// already filled error, so the caller must stop at the first false or a later message would
// replace it.
class Reader {
public:
    Reader(const Vars& v, const std::string& file) : vars(v), fileName(file) {}

    // A whole number in [lo, hi]; false (with the message) when refused.
    bool whole(const char* key, long lo, long hi, int& out)
    {
        auto it = vars.intvars.find(key);
        // A missing key counts as 0 and must pass the same range: "bpp" (0 to 32) may be left out,
        // "width" (from 1) may not. A key written under another type letter sits in another map
        // and is missing here.
        if (it == vars.intvars.end()) {
            out = 0;
            if (lo <= 0 && 0 <= hi)
                return true;
            return fail(nullptr, key, nullptr, wholeRange(lo, hi));
        }
        const char* s = it->second.text.c_str();
        char* end = nullptr;
        // strtol reports overflow only through errno and never resets it. Where long is 32 bits, a
        // clamped value would otherwise pass the full int range given for "defaultfuel".
        errno = 0;
        long v = std::strtol(s, &end, 10);
        // No digits were consumed, as with an empty value or plain words.
        if (end == s)
            return fail(&it->second, key, "is not a whole number", wholeRange(lo, hi));
        if (errno == ERANGE || v < lo || v > hi)
            return fail(&it->second, key, "is out of range", wholeRange(lo, hi));
        out = static_cast<int>(v);
        return true;
    }

    // A finite real in [lo, hi] (or (lo, hi] with openLow).
    bool real(const char* key, double lo, double hi, bool openLow, float& out)
    {
        auto it = vars.floatvars.find(key);
        std::string range = realRange(lo, hi, openLow);
        if (it == vars.floatvars.end()) {
            out = 0.0f;
            if (inside(0.0, lo, hi, openLow))
                return true;
            return fail(nullptr, key, nullptr, range);
        }
        const char* s = it->second.text.c_str();
        char* end = nullptr;
        double v = std::strtod(s, &end);
        if (end == s)
            return fail(&it->second, key, "is not a number", range);
        // strtod accepts "inf" and "nan", and 1e39 is finite as a double but too large for a
        // float, so this has to come before the narrowing below.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
            return fail(&it->second, key, "is not a finite number", range);
        if (!inside(v, lo, hi, openLow))
            return fail(&it->second, key, "is out of range", range);
        out = static_cast<float>(v);
        return true;
    }

    std::string error;

private:
    static bool inside(double v, double lo, double hi, bool openLow)
    {
        // With openLow the lower bound itself is refused: for "visibility" (10 to 1000) 10 fails
        // and 10.5 passes.
        return (openLow ? v > lo : v >= lo) && v <= hi;
    }
    static std::string wholeRange(long lo, long hi)
    {
        if (lo == LONG_MIN || lo <= INT_MIN)
            return "a whole number";
        return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    }
    static std::string realRange(double lo, double hi, bool openLow)
    {
        if (hi >= FLT_MAX)
            return "a finite number";
        std::ostringstream s;
        s << "a number " << (openLow ? "above " : "from ") << lo << (openLow ? " up to " : " to ") << hi;
        return s.str();
    }
    // Stores the message and returns false so that a getter can refuse in one statement. A null e
    // means no line gave the key, so there is no line number or text to quote and what is not
    // used.
    bool fail(const Entry* e, const char* key, const char* what, const std::string& range)
    {
        std::ostringstream s;
        if (e)
            s << fileName << ", line " << e->line << ": \"" << key << "\" value \"" << e->text << "\" "
              << what << "; it must be " << range;
        else
            s << fileName << ": \"" << key << "\" is missing; it must be " << range;
        error = s.str();
        return false;
    }

    // Held by reference, so the Vars must outlive the Reader.
    const Vars& vars;
    std::string fileName;
};

} // namespace

std::optional<Settings> readSettings(const Vars& vars, const std::string& fileName, std::string& error)
{
    Reader r(vars, fileName);
    Settings s;
    // Positions and speeds stay far inside the range of whole cell numbers.
    const double far = 1e6;
    const double any = FLT_MAX;
    // The && chain stops at the first refusal, which keeps r.error about the first bad key in this
    // order.
    bool ok = r.whole("width", 1, 16384, s.width) && r.whole("height", 1, 16384, s.height) &&
              r.whole("bpp", 0, 32, s.bpp) && r.whole("sizex", 1, 65535, s.sizex) &&
              r.whole("sizey", 1, 65535, s.sizey) && r.whole("qenemy", 0, 10000, s.qenemy) &&
              r.whole("defaultfuel", INT_MIN, INT_MAX, s.defaultfuel) &&
              r.real("visibility", 10, 1000, true, s.visibility) &&
              r.real("lightr", -any, any, false, s.lightr) && r.real("lightg", -any, any, false, s.lightg) &&
              r.real("lightb", -any, any, false, s.lightb) && r.real("lights", -any, any, false, s.lights) &&
              r.real("lightt", -any, any, false, s.lightt) && r.real("lightu", -any, any, false, s.lightu) &&
              r.real("lightv", -any, any, false, s.lightv) && r.real("ccolorR", -any, any, false, s.ccolorR) &&
              r.real("ccolorG", -any, any, false, s.ccolorG) && r.real("ccolorB", -any, any, false, s.ccolorB) &&
              r.real("ccolorA", -any, any, false, s.ccolorA) &&
              r.real("defaultxpos", -far, far, false, s.defaultxpos) &&
              r.real("defaultypos", -far, far, false, s.defaultypos) &&
              r.real("defaultzpos", -far, far, false, s.defaultzpos) &&
              r.real("defaultxspeed", -far, far, false, s.defaultxspeed) &&
              r.real("defaultyspeed", -far, far, false, s.defaultyspeed) &&
              r.real("defaultzspeed", -far, far, false, s.defaultzspeed) &&
              r.real("defaultatcam", -any, any, false, s.defaultatcam) &&
              r.real("defaultazcam", -any, any, false, s.defaultazcam) &&
              r.real("defaultdistcam", 0, far, true, s.defaultdistcam) &&
              r.real("shipheight", 0, far, false, s.shipheight) &&
              r.real("shipradius", 0, 255, true, s.shipradius);
    if (!ok) {
        error = r.error;
        return std::nullopt;
    }
    // The terrain's vertices are numbered with 16-bit indices.
    if ((static_cast<long>(s.sizex) + 1) * (static_cast<long>(s.sizey) + 1) > 65536) {
        // at() finds both keys: their ranges start at 1, so a missing one was refused above. As
        // for the limit, 255 x 255 cells give 256 * 256 = 65536 vertices and pass, while 256 x 255
        // give 65792 and do not.
        auto line = [&](const char* k) { return vars.intvars.at(k).line; };
        std::ostringstream m;
        m << fileName << ", lines " << line("sizex") << " and " << line("sizey") << ": \"sizex\" " << s.sizex
          << " and \"sizey\" " << s.sizey << " give " << (s.sizex + 1L) * (s.sizey + 1L)
          << " terrain vertices; (sizex + 1) x (sizey + 1) must be at most 65536";
        error = m.str();
        return std::nullopt;
    }
    return s;
}

std::optional<Settings> loadSettingsFile(const std::string& path, Vars& vars, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    {
        // Opened only to get the system's reason for a failure into the message; the block closes
        // it again before the real read.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
        if (!f) {
            error = path + ": cannot open the settings file (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
    }
    if (!platform::readWholeFile(path, kMaxDataConfBytes, bytes, error))
        return std::nullopt;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    // Entries go into vars before the check, so they are there even when the settings are refused.
    loadVars(in, vars);
    return readSettings(vars, path, error);
}

} // namespace vessel3d
