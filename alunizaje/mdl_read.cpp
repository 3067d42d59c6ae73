// mdl: the OBJ/MTL reader.
//
// Both files are read whole into memory and cut into lines (any length; a
// trailing '\r' is dropped). One statement per line: the first word is the
// keyword, told apart by its first character (and, for 'v', its second).
// The first pass counts and builds the groups, the second fills the arrays;
// both walk the same lines with the same tokenizer, and every store is
// checked against the first pass's counts anyway.
#include "mdl.h"

#include <sys/stat.h>

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// ---------------------------------------------------------------- text

bool isBlank(char c) {
    // '\n' is absent because Lines has already cut the text there; a '\r' inside a line still
    // counts as a separator.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Allocates with malloc because the owners of these texts release them with free. Throws
// std::bad_alloc instead of returning null, so callers store the result unchecked.
char* copyText(std::string_view s) {
    char* t = static_cast<char*>(std::malloc(s.size() + 1));
    if (!t)
        throw std::bad_alloc();
    // An empty view may hold a null pointer, which memcpy must not receive even for zero bytes.
    if (!s.empty())
        std::memcpy(t, s.data(), s.size());
    t[s.size()] = '\0';
    return t;
}

// The largest files read: a model of several million faces fits, and no
// material library comes near its limit. Anything larger is refused before
// it is read, as is anything that is not a regular file (a folder, or a
// device that would never end).
constexpr long long kMaxModelBytes = 1LL << 30;
constexpr long long kMaxLibraryBytes = 64LL << 20;

// A status rather than a message, because the OBJ file and the material libraries word the same
// failure differently.
enum class FileRead { Read, CannotOpen, ReadError, TooLarge };

// Where a file lives on disk, so one file named two ways is known as one.
struct FileId {
    // An inode number is unique only within its device, so both parts take part in the
    // comparisons; operator< gives the order that std::set needs.
    unsigned long long device = 0, inode = 0;
    bool operator<(const FileId& o) const { return device != o.device ? device < o.device : inode < o.inode; }
    bool operator==(const FileId& o) const { return device == o.device && inode == o.inode; }
};

struct FileCloser {
    // unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for reading and checks it is a regular file of at most
// `limit` bytes; `id` receives where it lives.
FileRead openChecked(const std::string& path, long long limit, FilePtr& file, FileId& id) {
    file.reset(std::fopen(path.c_str(), "rb"));
    if (!file)
        return FileRead::CannotOpen;
    // The test runs on the open handle, not on the path, so the file that was checked is the very
    // one read later, even if the name is changed to point elsewhere in between.
    struct stat st {};
    if (fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return FileRead::ReadError;
    if (st.st_size > limit)
        return FileRead::TooLarge;
    id.device = static_cast<unsigned long long>(st.st_dev);
    id.inode = static_cast<unsigned long long>(st.st_ino);
    return FileRead::Read;
}

// Reads the rest of an opened file, at most `limit` bytes (a file that grows
// while it is read is cut off, not followed).
FileRead readAll(std::FILE* f, long long limit, std::string& out) {
    out.clear();
    char chunk[1 << 16];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        // Tested before the append, so `out` never grows beyond `limit`. The size seen by
        // openChecked is not enough, as the file may have grown since.
        if (static_cast<long long>(out.size() + n) > limit)
            return FileRead::TooLarge;
        out.append(chunk, n);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells the two apart.
    return std::ferror(f) ? FileRead::ReadError : FileRead::Read;
}

FileRead readWholeFile(const std::string& path, long long limit, std::string& out, FileId& id) {
    FilePtr file;
    FileRead r = openChecked(path, limit, file, id);
    return r == FileRead::Read ? readAll(file.get(), limit, out) : r;
}

// One line of text without its line end, with a cursor over it.
struct Cursor {
    // Both pointers look into the text buffer and own nothing, so the buffer must outlive the
    // cursor and every word taken from it. `e` is one past the last character, and there is no
    // terminating zero.
    const char* p;
    const char* e;

    void skipBlanks() {
        while (p < e && isBlank(*p))
            ++p;
    }
    bool atEnd() const { return p >= e; }
    // The next blank-delimited word (empty at the end of the line).
    std::string_view word() {
        skipBlanks();
        const char* b = p;
        while (p < e && !isBlank(*p))
            ++p;
        return std::string_view(b, static_cast<size_t>(p - b));
    }
    // Starts right where the last word ended, so the blank after the keyword stays: for "g wheel"
    // the rest after "g" is " wheel". Both passes look groups up by this same text.
    std::string_view rest() const { return std::string_view(p, static_cast<size_t>(e - p)); }
};

// Walks the lines of a buffer.
class Lines {
public:
    explicit Lines(const std::string& text) : p_(text.data()), e_(text.data() + text.size()) {}
    // Gives the next line, or false at the end. A last line without '\n' still counts, while a
    // '\n' that ends the buffer adds no empty line after it.
    bool next(Cursor& line) {
        if (p_ >= e_)
            return false;
        const char* nl = static_cast<const char*>(std::memchr(p_, '\n', static_cast<size_t>(e_ - p_)));
        const char* end = nl ? nl : e_;
        line.p = p_;
        line.e = end;
        if (line.e > line.p && line.e[-1] == '\r')
            --line.e;
        p_ = nl ? nl + 1 : e_;
        // Counted after the line is cut, so number() is 1 while the first line is being handled,
        // as messages expect.
        ++number_;
        return true;
    }
    unsigned long number() const { return number_; }

private:
    const char* p_;
    const char* e_;
    unsigned long number_ = 0;
};

// ---------------------------------------------------------------- numbers

// "%d" on [p, e): optional blanks and sign, then digits. Returns the
// position after the number, or null when nothing converts. Values beyond
// the int range are clamped (the caller refuses them as indices).
const char* parseInt(const char* p, const char* e, long long& out) {
    while (p < e && isBlank(*p))
        ++p;
    bool neg = false;
    if (p < e && (*p == '+' || *p == '-')) {
        neg = *p == '-';
        ++p;
    }
    // A sign without a digit after it, such as "-", converts nothing; the caller's position stays
    // as it was because `p` is a copy.
    if (p >= e || !isDigit(*p))
        return nullptr;
    long long v = 0;
    while (p < e && isDigit(*p)) {
        // Once v reaches 2^40 further digits are consumed but no longer added. v thus stays below
        // about 1.1e13 and cannot overflow, yet is far too large to pass checkCorner as a real
        // index.
        if (v < (1LL << 40))
            v = v * 10 + (*p - '0');
        ++p;
    }
    out = neg ? -v : v;
    return p;
}

// Powers of ten up to 1e22 are exact in a double, which is why parseFloat leaves larger exponents
// to strtof.
const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The general case: the C library on a copy of the longest prefix that can
// belong to a number.
const char* parseFloatSlow(const char* p, const char* e, float& out) {
    const char* b = p;
    while (p < e && !isBlank(*p))
        ++p;
    // strtof needs a terminating zero, which the line buffer does not have at the end of a word;
    // without the copy it could read on into the next line.
    std::string token(b, static_cast<size_t>(p - b));
    char* stop = nullptr;
    errno = 0;
    float v = std::strtof(token.c_str(), &stop);
    if (stop == token.c_str())
        return nullptr;
    out = v;
    // Translates the stop position in the copy back to the line. For "1.5abc" this is the position
    // of 'a', not the end of the word.
    return b + (stop - token.c_str());
}

// "%f" on [p, e): optional blanks, then a decimal number. Plain decimals
// (up to 19 significant digits, small exponents) are converted here; other
// forms go through strtof.
const char* parseFloat(const char* p, const char* e, float& out) {
    while (p < e && isBlank(*p))
        ++p;
    const char* start = p;
    bool neg = false;
    if (p < e && (*p == '+' || *p == '-')) {
        neg = *p == '-';
        ++p;
    }
    unsigned long long mant = 0;
    int digits = 0, exp10 = 0;
    bool any = false;
    while (p < e && isDigit(*p)) {
        any = true;
        // 19 decimal digits fit in 64 bits. Further digits before the point are dropped but raise
        // exp10 to keep the magnitude. Leading zeros do not count as digits, since mant is still
        // 0.
        if (digits < 19) {
            mant = mant * 10 + static_cast<unsigned>(*p - '0');
            if (mant)
                ++digits;
        } else {
            ++exp10;
        }
        ++p;
    }
    if (p < e && *p == '.') {
        ++p;
        while (p < e && isDigit(*p)) {
            any = true;
            // Each digit taken after the point lowers exp10: "0.05" gives mant 5 and exp10 -2, so
            // 5 / 100. Digits past the nineteenth are ignored and leave exp10 alone.
            if (digits < 19) {
                mant = mant * 10 + static_cast<unsigned>(*p - '0');
                if (mant)
                    ++digits;
                --exp10;
            }
            ++p;
        }
    }
    if (!any)
        return parseFloatSlow(start, e, out); // inf, nan, hex, or nothing
    if (p < e && (*p == 'e' || *p == 'E')) {
        // The exponent is read with a separate pointer, so an 'e' without digits is not consumed:
        // "2e" gives 2 and leaves p on the 'e'.
        const char* q = p + 1;
        bool eneg = false;
        if (q < e && (*q == '+' || *q == '-')) {
            eneg = *q == '-';
            ++q;
        }
        if (q < e && isDigit(*q)) {
            int ev = 0;
            while (q < e && isDigit(*q)) {
                // Stops the growth just below a million, so a very long exponent cannot overflow
                // the int; the range test below then sends it to strtof.
                if (ev < 100000)
                    ev = ev * 10 + (*q - '0');
                ++q;
            }
            exp10 += eneg ? -ev : ev;
            p = q;
        }
    }
    // In "0x1F" the loop above has read the 0 and stopped at the 'x', so the number is read again
    // from its start.
    if (p < e && (*p == 'x' || *p == 'X'))
        return parseFloatSlow(start, e, out); // 0x...
    // Up to 15 digits the mantissa is below 2^53 and exact in a double, and so is the power of
    // ten. The one multiplication or division below then rounds just once in double.
    if (digits >= 16 || exp10 > 22 || exp10 < -22)
        return parseFloatSlow(start, e, out);
    double v = static_cast<double>(mant);
    v = exp10 < 0 ? v / kPow10[-exp10] : v * kPow10[exp10];
    out = static_cast<float>(neg ? -v : v);
    return p;
}

// Reads up to `count` floats as "%f %f %f" does; stops at the first that
// does not convert, leaving the rest of `out` as it was.
void readFloats(Cursor& c, float* out, int count) {
    // The cursor is left after the last number that converted. If none did, it has not moved, and
    // readMTL relies on this to detect an Ns line without a value.
    const char* p = c.p;
    for (int i = 0; i < count; ++i) {
        float v;
        const char* q = parseFloat(p, c.e, v);
        if (!q)
            break;
        out[i] = v;
        p = q;
    }
    c.p = p;
}

// ---------------------------------------------------------------- faces

enum class FaceForm { V, VT, VTN, VN };

// Reads one vertex reference in the given form from [p, e) like the
// matching scanf format ("%d", "%d/%d", "%d/%d/%d", "%d//%d"). Returns the
// number of numbers converted and moves p past what was read.
int readReference(const char*& p, const char* e, FaceForm form, long long& v, long long& t, long long& n) {
    // The first number is compulsory: without it the result is 0 and p stays put. A positive
    // result means at least one digit was consumed, so readFace's loop is sure to end.
    long long value;
    const char* q = parseInt(p, e, value);
    if (!q)
        return 0;
    v = value;
    p = q;
    // Moves p only when the whole text matches. A separator that matched stays consumed even if no
    // number follows it.
    auto literal = [&](const char* text) {
        size_t len = std::strlen(text);
        if (static_cast<size_t>(e - p) < len || std::memcmp(p, text, len) != 0)
            return false;
        p += len;
        return true;
    };
    switch (form) {
    case FaceForm::V:
        return 1;
    case FaceForm::VN:
        // With the separator or second number missing, n keeps the value it had before the call,
        // as scanf would leave it.
        if (!literal("//") || !(q = parseInt(p, e, value)))
            return 1;
        n = value;
        p = q;
        return 2;
    case FaceForm::VT:
    case FaceForm::VTN:
        if (!literal("/") || !(q = parseInt(p, e, value)))
            return 1;
        t = value;
        p = q;
        if (form == FaceForm::VT)
            return 2;
        if (!literal("/") || !(q = parseInt(p, e, value)))
            return 2;
        n = value;
        p = q;
        return 3;
    }
    return 0;
}

struct Corner {
    // Wide enough to carry an out-of-range number unchanged to checkCorner, which refuses it
    // before it is narrowed. 0 stands for a number the face did not give.
    long long v = 0, t = 0, n = 0;
};

// Reads the references of a face line (the cursor stands after the
// keyword) and calls emit(a, b, c) for each triangle of its fan.
template <class Emit>
FaceForm readFace(Cursor& c, Emit emit) {
    // These three variables are shared by all references of the line, so a number that a later
    // reference lacks is carried over: in "f 1/2/3 4 5/6/7" the second corner becomes 4/2/3.
    long long v = 0, t = 0, n = 0;
    std::string_view first = c.word();
    const char* fp = first.data();
    const char* fe = first.data() + first.size();
    FaceForm form;
    // The first reference fixes the form for the whole line. "//" is looked for first; then the
    // longest form is tried, and shorter ones follow when fewer numbers convert.
    if (first.find("//") != std::string_view::npos) {
        form = FaceForm::VN;
    } else {
        long long a = 0, b = 0, d = 0;
        const char* q = fp;
        if (readReference(q, fe, FaceForm::VTN, a, b, d) == 3) {
            form = FaceForm::VTN;
        } else {
            // The failed attempt has moved q, so the next form must start again from the beginning
            // of the word.
            q = fp;
            form = readReference(q, fe, FaceForm::VT, a, b, d) == 2 ? FaceForm::VT : FaceForm::V;
        }
    }
    const char* q = fp;
    readReference(q, fe, form, v, t, n);
    Corner c0{v, t, n};
    readReference(c.p, c.e, form, v, t, n);
    Corner c1{v, t, n};
    readReference(c.p, c.e, form, v, t, n);
    Corner c2{v, t, n};
    // Emitted whatever the last two reads returned, so a face line gives at least one triangle. "f
    // 1 2" repeats its last corner and gives 1 2 2; a bare "f" gives zeros, which checkCorner
    // refuses in the second pass.
    emit(form, c0, c1, c2);
    while (readReference(c.p, c.e, form, v, t, n) > 0) {
        // The first corner stays and the last edge moves on: "f 1 2 3 4" emits 1 2 3, then 1 3 4.
        // A face of n corners, n at least 3, thus gives n - 2 triangles.
        c1 = c2;
        c2 = Corner{v, t, n};
        emit(form, c0, c1, c2);
    }
    return form;
}

// ---------------------------------------------------------------- reader

struct ReadFailure {
    // Thrown from anywhere inside Reader and caught in mdlTryReadOBJ, which copies the fields to
    // MDLreadError. It does not derive from std::exception, so it needs a catch clause of its own.
    std::string message;
    bool toStdout = false;
    bool silent = false;
};

// Fills a zeroed model whose pathname is already set. The calls must run in the order firstPass,
// allocate, secondPass, with the same text both times, since the first pass's counts size the
// arrays the second fills. The model stays the caller's, also when a call throws.
class Reader {
public:
    Reader(MDLmodel* model, const MDLreadOptions& options) : m_(model), opt_(options) {}

    void firstPass(const std::string& text);
    void allocate();
    void secondPass(const std::string& text);

private:
    [[noreturn]] void fail(const std::string& message) { throw ReadFailure{message, false, false}; }
    std::string where(const Lines& lines) const {
        return "line " + std::to_string(lines.number()) + " of \"" + std::string(m_->pathname) + "\"";
    }
    MDLgroup* addGroup(std::string_view name);
    MDLgroup* findGroup(std::string_view name) const;
    unsigned int findMaterial(std::string_view name) const;
    void useLibrary(std::string_view name);
    void finishLibraries();
    void checkLibrary(FileRead result, const std::string& path);
    void readMTL(const std::string& text, const std::string& path);
    void freeMaterials();
    void checkCorner(const Corner& c, FaceForm form, const Lines& lines) const;

    MDLmodel* m_;
    // Held by reference, so the options must outlive the reader.
    const MDLreadOptions& opt_;
    // Finds a group by name without walking the model's linked list, which would be slow for files
    // with many groups.
    std::unordered_map<std::string, MDLgroup*> groupIndex_;
    std::unordered_map<std::string, unsigned int> materialIndex_;
    // Counted in size_t and copied to the model's unsigned fields only after firstPass has checked
    // their limit.
    size_t numvertices_ = 0, numnormals_ = 0, numtexcoords_ = 0, numtriangles_ = 0;
    // The number of triangles each group's list has room for, kept here because numtriangles is
    // reset to serve as the fill position.
    std::unordered_map<const MDLgroup*, size_t> groupSlot_;
    std::set<FileId> librariesRead_;
    std::string libraryInEffect_; // path of the last library named
    FileId inEffect_, loaded_;    // the last library named; the one whose materials are held
};

MDLgroup* Reader::findGroup(std::string_view name) const {
    auto it = groupIndex_.find(std::string(name));
    return it == groupIndex_.end() ? nullptr : it->second;
}

MDLgroup* Reader::addGroup(std::string_view name) {
    // A name seen before gives back the same record, so faces under a repeated "g" line join the
    // triangles that group already has.
    if (MDLgroup* g = findGroup(name))
        return g;
    MDLgroup* g = static_cast<MDLgroup*>(std::calloc(1, sizeof(MDLgroup)));
    if (!g)
        throw std::bad_alloc();
    g->name = copyText(name);
    g->next = m_->groups;
    m_->groups = g;
    m_->numgroups++;
    groupIndex_.emplace(std::string(name), g);
    return g;
}

unsigned int Reader::findMaterial(std::string_view name) const {
    auto it = materialIndex_.find(std::string(name));
    if (it != materialIndex_.end())
        return it->second;
    // The name is a view into the line without a terminating zero, hence the "%.*s" with an
    // explicit length. The 0 returned below is the "default" material of a loaded library.
    if (!opt_.silentMissingMaterial)
        std::printf("mdlFindMaterial():  can't find material \"%.*s\".\n", static_cast<int>(name.size()),
                    name.data());
    return 0;
}

void Reader::freeMaterials() {
    for (unsigned int i = 0; m_->materials && i < m_->nummaterials; ++i)
        std::free(m_->materials[i].name);
    std::free(m_->materials);
    // Cleared at once: should the next allocation throw, mdlDelete must not find pointers that
    // were already freed.
    m_->materials = nullptr;
    m_->nummaterials = 0;
    materialIndex_.clear();
}

// Returns only when the result is Read; each other result throws, so callers go on without a test
// of their own.
void Reader::checkLibrary(FileRead result, const std::string& path) {
    if (result == FileRead::CannotOpen)
        fail("mdlReadMTL() failed: can't open material file \"" + path + "\".");
    if (result == FileRead::ReadError)
        fail("mdlReadMTL() failed: error while reading \"" + path + "\".");
    if (result == FileRead::TooLarge)
        fail("mdlReadMTL() failed: \"" + path + "\" is too large.");
}

// Each mtllib line names the library in effect from then on, but a library
// is read only once: naming one again (or the same file by another path)
// only makes it the one in effect, and finishLibraries reads it back if
// another replaced its materials meanwhile.
void Reader::useLibrary(std::string_view name) {
    // The library name is taken relative to the OBJ file's folder: "data/ship.obj" naming
    // "ship.mtl" opens "data/ship.mtl".
    const std::string path = mdlDirName(m_->pathname) + std::string(name);
    FilePtr file;
    FileId id;
    // Opened even if it was read before, since the FileId that recognises a repeated file comes
    // from the open handle. A library that cannot be opened ends the read here.
    checkLibrary(openChecked(path, kMaxLibraryBytes, file, id), path);
    libraryInEffect_ = path;
    inEffect_ = id;
    // loaded_ is left alone here. For the libraries A, B, A the third line sets inEffect_ to A
    // while loaded_ is still B, and finishLibraries sees the difference.
    if (librariesRead_.count(id))
        return;
    std::string text;
    checkLibrary(readAll(file.get(), kMaxLibraryBytes, text), path);
    librariesRead_.insert(id);
    readMTL(text, path);
    loaded_ = id;
}

void Reader::finishLibraries() {
    // An empty path means that no library was named; equal ids mean that the materials held are
    // already the right ones.
    if (libraryInEffect_.empty() || loaded_ == inEffect_)
        return;
    std::string text;
    FileId id;
    checkLibrary(readWholeFile(libraryInEffect_, kMaxLibraryBytes, text, id), libraryInEffect_);
    readMTL(text, libraryInEffect_);
    loaded_ = inEffect_;
}

void Reader::readMTL(const std::string& text, const std::string& path) {
    // Count pass: material 0 plus one per keyword beginning with 'n'.
    size_t count = 1;
    {
        Lines lines(text);
        Cursor c{};
        while (lines.next(c)) {
            std::string_view kw = c.word();
            // Must be the same test as case 'n' in the fill pass, or the array would not match the
            // number of records stored there.
            if (!kw.empty() && kw[0] == 'n')
                ++count;
        }
    }
    if (count > UINT_MAX / sizeof(MDLmaterial))
        fail("mdlReadMTL() failed: too many materials in \"" + path + "\".");

    freeMaterials(); // a later library replaces an earlier one
    // calloc leaves the names null, so the array can be freed even if the fill pass throws halfway
    // through.
    m_->materials = static_cast<MDLmaterial*>(std::calloc(count, sizeof(MDLmaterial)));
    if (!m_->materials)
        throw std::bad_alloc();
    m_->nummaterials = static_cast<unsigned int>(count);
    for (size_t i = 0; i < count; ++i) {
        MDLmaterial& mt = m_->materials[i];
        // Defaults for every entry, since a library need not give all values. The colours' fourth
        // component stays 1, as the K statements below read only three numbers.
        mt.shininess = 65.0f;
        const float d[4] = {0.8f, 0.8f, 0.8f, 1.0f}, a[4] = {0.2f, 0.2f, 0.2f, 1.0f},
                    s[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        std::memcpy(mt.diffuse, d, sizeof d);
        std::memcpy(mt.ambient, a, sizeof a);
        std::memcpy(mt.specular, s, sizeof s);
    }
    m_->materials[0].name = copyText("default");
    materialIndex_.emplace("default", 0);

    // Fill pass.
    size_t current = 0;
    Lines lines(text);
    Cursor c{};
    while (lines.next(c)) {
        std::string_view kw = c.word();
        if (kw.empty())
            continue;
        MDLmaterial& mt = m_->materials[current];
        switch (kw[0]) {
        case 'n': {
            std::string_view mname = c.word();
            if (current + 1 >= count)
                fail("mdlReadMTL() failed: more materials than counted in \"" + path + "\".");
            ++current;
            m_->materials[current].name = copyText(mname);
            // emplace keeps the first entry of a repeated name. The later one still gets its own
            // record, but lookups find the earlier, just as the front-to-back scan in
            // mdlFindMaterial does.
            materialIndex_.emplace(std::string(mname), static_cast<unsigned int>(current));
            break;
        }
        case 'N': {
            float v = mt.shininess;
            float read[1];
            // Read through a copy of the cursor: if the copy has not moved, nothing converted,
            // `read` is unset and the shininess keeps its former value.
            Cursor probe = c;
            readFloats(probe, read, 1);
            if (probe.p != c.p) {
                v = read[0];
                // By default Ns 500 becomes 500 / 1000 * 128 = 64, and Ns 1000 becomes 128, the
                // largest shininess OpenGL accepts. With rawShininess the file's value is taken as
                // a fraction, so 0.5 gives 64.
                if (!opt_.rawShininess)
                    v /= 1000.0f;
                v *= 128.0f;
                mt.shininess = v;
            }
            break;
        }
        case 'K':
            // The second character selects the colour; other K statements are ignored. A line with
            // fewer than three numbers changes just the leading components.
            if (kw.size() >= 2 && kw[1] == 'd')
                readFloats(c, mt.diffuse, 3);
            else if (kw.size() >= 2 && kw[1] == 'a')
                readFloats(c, mt.ambient, 3);
            else if (kw.size() >= 2 && kw[1] == 's')
                readFloats(c, mt.specular, 3);
            break;
        case 'm':
            // Map statements: the file names they give are not used.
            break;
        default:
            break;
        }
    }
}

void Reader::firstPass(const std::string& text) {
    // Each group counts its triangles in numtriangles (the limit of its list
    // in the second pass).
    MDLgroup* group = addGroup("default");
    Lines lines(text);
    Cursor c{};
    while (lines.next(c)) {
        std::string_view kw = c.word();
        if (kw.empty())
            continue;
        switch (kw[0]) {
        case 'v':
            // A lone "v" is a vertex; otherwise the second character decides. Any other v-keyword
            // stops the read here, so the second pass need not handle one.
            if (kw.size() == 1)
                ++numvertices_;
            else if (kw[1] == 'n')
                ++numnormals_;
            else if (kw[1] == 't')
                ++numtexcoords_;
            else
                throw ReadFailure{"mdlFirstPass(): Unknown token \"" + std::string(kw) + "\".", true,
                                  opt_.silentBadVertexKeyword};
            break;
        case 'f':
            // Corner values are ignored here, because the totals they must be checked against are
            // known only at the end of this pass. readFace itself is used so that the fan is
            // counted exactly as it will be stored.
            readFace(c, [&](FaceForm, const Corner&, const Corner&, const Corner&) {
                ++numtriangles_;
                ++group->numtriangles;
            });
            break;
        case 'g':
            group = addGroup(c.rest());
            break;
        case 'm': {
            std::string_view lib = c.word();
            if (lib.empty()) {
                std::fprintf(stderr, "mdlFirstPass(): material library without a name at %s ignored.\n",
                             where(lines).c_str());
                break;
            }
            std::free(m_->mtllibname);
            // Set to null between free and copy, since copyText may throw and mdlDelete would then
            // free the old name a second time.
            m_->mtllibname = nullptr;
            m_->mtllibname = copyText(lib);
            useLibrary(lib);
            break;
        }
        default:
            break;
        }
    }
    // Runs after the last mtllib line and before the second pass, so "u" lines there look names up
    // in the library named last, wherever they stand in the file.
    finishLibraries();
    // Below this limit of 268435455 the products 3 * index and the + 1 for entry 0 still fit in an
    // unsigned int, which is the type mdlDraw computes its offsets in.
    const size_t limit = UINT_MAX / 16;
    if (numvertices_ >= limit || numnormals_ >= limit || numtexcoords_ >= limit || numtriangles_ >= limit)
        fail("mdlReadOBJ() failed: \"" + std::string(m_->pathname) + "\" is too large.");
    m_->numvertices = static_cast<unsigned int>(numvertices_);
    m_->numnormals = static_cast<unsigned int>(numnormals_);
    m_->numtexcoords = static_cast<unsigned int>(numtexcoords_);
    m_->numtriangles = static_cast<unsigned int>(numtriangles_);
    for (MDLgroup* g = m_->groups; g; g = g->next) {
        const size_t n = g->numtriangles;
        // The count becomes the capacity and numtriangles starts again from 0 as the fill
        // position. A group without faces keeps a null list.
        groupSlot_[g] = n; // capacity of its triangle list
        if (n) {
            g->triangles = static_cast<unsigned int*>(std::calloc(n, sizeof(unsigned int)));
            if (!g->triangles)
                throw std::bad_alloc();
        }
        g->numtriangles = 0;
    }
}

void Reader::allocate() {
    // The file-dependent sizes were limited in firstPass, and calloc's zeros provide both entry 0
    // and the values that short lines leave out.
    auto alloc = [](size_t n, size_t size) {
        void* p = std::calloc(n, size);
        if (!p)
            throw std::bad_alloc();
        return p;
    };
    // Allocated even for a file without vertices, as mdlDraw asserts that the array exists. The
    // arrays below stay null when their count is 0.
    m_->vertices = static_cast<float*>(alloc((numvertices_ + 1) * 3, sizeof(float)));
    if (numtriangles_)
        m_->triangles = static_cast<MDLtriangle*>(alloc(numtriangles_, sizeof(MDLtriangle)));
    if (numnormals_)
        m_->normals = static_cast<float*>(alloc((numnormals_ + 1) * 3, sizeof(float)));
    if (numtexcoords_)
        m_->texcoords = static_cast<float*>(alloc((numtexcoords_ + 1) * 2, sizeof(float)));
}

void Reader::checkCorner(const Corner& c, FaceForm form, const Lines& lines) const {
    auto check = [&](long long value, size_t count, const char* what) {
        // The lower bound is tested first, so the cast sees only positive values. Numbers below 1
        // are refused, including negative ones such as -1. Counts are the whole file's, so a face
        // may name a vertex defined further down.
        if (value < 1 || static_cast<unsigned long long>(value) > count)
            throw ReadFailure{"mdlReadOBJ() failed: " + std::string(what) + " number " + std::to_string(value) +
                                  " out of range (1.." + std::to_string(count) + ") in a face at " +
                                  where(lines) + ".",
                              false, false};
    };
    check(c.v, numvertices_, "vertex");
    // Only numbers that the form provides are checked; the others are 0 and are stored as "no
    // data".
    if (form == FaceForm::VT || form == FaceForm::VTN)
        check(c.t, numtexcoords_, "texture coordinate");
    if (form == FaceForm::VN || form == FaceForm::VTN)
        check(c.n, numnormals_, "normal");
}

void Reader::secondPass(const std::string& text) {
    // The file's arrays start at 1 because entry 0 is reserved, while triangles are numbered from
    // 0.
    size_t nv = 1, nn = 1, nt = 1, ntri = 0;
    unsigned int material = 0;
    MDLgroup* group = findGroup("default");
    assert(group);
    // Capacity of the current group's list; it must be renewed whenever `group` changes.
    size_t slot = groupSlot_.at(group);
    Lines lines(text);
    Cursor c{};
    auto overflow = [&](const char* what) {
        fail("mdlReadOBJ() failed: more " + std::string(what) + " than counted at " + where(lines) + ".");
    };
    while (lines.next(c)) {
        std::string_view kw = c.word();
        if (kw.empty())
            continue;
        switch (kw[0]) {
        case 'v':
            if (kw.size() == 1) {
                if (nv > numvertices_)
                    overflow("vertices");
                // Stores straight into the zeroed array, so a coordinate missing from the line
                // stays 0.
                readFloats(c, &m_->vertices[3 * nv], 3);
                ++nv;
            } else if (kw[1] == 'n') {
                if (nn > numnormals_)
                    overflow("normals");
                readFloats(c, &m_->normals[3 * nn], 3);
                ++nn;
            } else if (kw[1] == 't') {
                if (nt > numtexcoords_)
                    overflow("texture coordinates");
                readFloats(c, &m_->texcoords[2 * nt], 2);
                ++nt;
            }
            break;
        case 'f': {
            readFace(c, [&](FaceForm form, const Corner& a, const Corner& b, const Corner& d) {
                // Both limits matter: the first guards the model's triangle array, the second the
                // current group's list.
                if (ntri >= numtriangles_ || group->numtriangles >= slot)
                    overflow("triangles");
                MDLtriangle& tri = m_->triangles[ntri];
                const Corner* corners[3] = {&a, &b, &d};
                for (int k = 0; k < 3; ++k) {
                    // Must come before the casts: narrowing could turn a huge or negative number
                    // into one that looks valid.
                    checkCorner(*corners[k], form, lines);
                    tri.vindices[k] = static_cast<unsigned int>(corners[k]->v);
                    tri.tindices[k] = static_cast<unsigned int>(corners[k]->t);
                    tri.nindices[k] = static_cast<unsigned int>(corners[k]->n);
                }
                // The group stores the triangle's number, not a copy; numtriangles grows with it
                // and so ends at the count of the first pass.
                group->triangles[group->numtriangles++] = static_cast<unsigned int>(ntri);
                ++ntri;
            });
            break;
        }
        case 'g':
            group = findGroup(c.rest());
            if (!group)
                fail("mdlReadOBJ() failed: unknown group at " + where(lines) + ".");
            slot = groupSlot_.at(group);
            // The material in force carries over to the group being entered: after "usemtl red",
            // the line "g door" gives that group red without a further "u" line.
            group->material = material;
            break;
        case 'u': {
            std::string_view mname = c.word();
            material = findMaterial(mname);
            // A group holds a single material, so the last one assigned applies to all of its
            // triangles, including those read earlier.
            group->material = material;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

// ---------------------------------------------------------------- public

MDLmodel* mdlTryReadOBJ(const char* filename, const MDLreadOptions& options, MDLreadError* error) {
    assert(filename);
    MDLreadError local;
    // Lets the code below write its message unconditionally, even when the caller passes null; the
    // reset clears any earlier failure.
    MDLreadError& err = error ? *error : local;
    err = MDLreadError{};

    std::string text;
    FileRead read = FileRead::ReadError;
    try {
        FileId id;
        // Growing the text can throw when memory runs out; that is reported as a read error,
        // before any model exists.
        read = readWholeFile(filename, kMaxModelBytes, text, id);
    } catch (const std::exception&) {
        read = FileRead::ReadError;
    }
    if (read == FileRead::CannotOpen) {
        err.message = std::string("mdlReadOBJ() failed: can't open data file \"") + filename + "\".";
        return nullptr;
    }
    if (read == FileRead::ReadError) {
        err.message = std::string("mdlReadOBJ() failed: error while reading \"") + filename + "\".";
        return nullptr;
    }
    if (read == FileRead::TooLarge) {
        err.message = std::string("mdlReadOBJ() failed: \"") + filename + "\" is too large.";
        return nullptr;
    }

    // Zeroed, so every pointer is null or valid at each moment and mdlDelete can run wherever the
    // reading stops.
    MDLmodel* model = static_cast<MDLmodel*>(std::calloc(1, sizeof(MDLmodel)));
    if (!model) {
        err.message = std::string("mdlReadOBJ() failed: out of memory reading \"") + filename + "\".";
        return nullptr;
    }
    try {
        model->pathname = copyText(filename);
        model->escala[0] = model->escala[1] = model->escala[2] = 1.0f;
        model->rotacao[3] = 1.0f;
        Reader reader(model, options);
        reader.firstPass(text);
        reader.allocate();
        reader.secondPass(text);
        return model;
    } catch (const ReadFailure& f) {
        err.message = f.message;
        err.toStdout = f.toStdout;
        err.silent = f.silent;
    } catch (const std::exception&) {
        err.message = std::string("mdlReadOBJ() failed: out of memory reading \"") + filename + "\".";
    }
    // Reached only from the catch clauses, since success returns inside the try block; it releases
    // whatever part of the model had been built.
    mdlDelete(model);
    return nullptr;
}

MDLmodel* mdlReadOBJ(const char* filename, const MDLreadOptions& options) {
    MDLreadError error;
    MDLmodel* model = mdlTryReadOBJ(filename, options, &error);
    if (!model) {
        if (!error.silent) {
            std::FILE* out = error.toStdout ? stdout : stderr;
            std::fprintf(out, "%s\n", error.message.c_str());
            std::fflush(out);
        }
        // Ends the program, so callers of mdlReadOBJ never receive null; code that must survive a
        // bad file calls mdlTryReadOBJ.
        std::exit(1);
    }
    return model;
}

MDLmodel* mdlReadOBJ(const char* filename) { return mdlReadOBJ(filename, MDLreadOptions{}); }

std::string mdlDirName(const char* path) {
    std::string s = path ? path : "";
    // The slash is kept so that a file name can be appended directly: "data/ship.obj" gives
    // "data/", and "ship.obj" gives "". A null path counts as empty.
    size_t slash = s.rfind('/');
    return slash == std::string::npos ? std::string() : s.substr(0, slash + 1);
}

MDLgroup* mdlFindGroup(MDLmodel* model, const char* name) {
    assert(model);
    // Walks the list, as the reader's name index is gone once the model is returned. Names must
    // match exactly, including a leading blank kept from the file.
    for (MDLgroup* g = model->groups; g; g = g->next)
        if (std::strcmp(g->name, name) == 0)
            return g;
    return nullptr;
}

MDLgroup* mdlAddGroup(MDLmodel* model, const char* name) {
    // An existing group is returned unchanged, so names stay unique. A new one goes to the head of
    // the list with no triangles and material 0; the model owns it.
    if (MDLgroup* g = mdlFindGroup(model, name))
        return g;
    MDLgroup* g = static_cast<MDLgroup*>(std::calloc(1, sizeof(MDLgroup)));
    if (!g)
        throw std::bad_alloc();
    g->name = copyText(name);
    g->next = model->groups;
    model->groups = g;
    model->numgroups++;
    return g;
}

unsigned int mdlFindMaterial(MDLmodel* model, const char* name, const MDLreadOptions& options) {
    assert(model);
    // The first match wins, and entries without a name are skipped. A result of 0 is ambiguous: it
    // may be the material at index 0, an unknown name, or a model that has no materials.
    for (unsigned int i = 0; model->materials && i < model->nummaterials; ++i)
        if (model->materials[i].name && std::strcmp(model->materials[i].name, name) == 0)
            return i;
    if (!options.silentMissingMaterial)
        std::printf("mdlFindMaterial():  can't find material \"%s\".\n", name);
    return 0;
}

unsigned int mdlFindMaterial(MDLmodel* model, const char* name) {
    return mdlFindMaterial(model, name, MDLreadOptions{});
}
