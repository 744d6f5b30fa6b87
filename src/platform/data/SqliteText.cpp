#include "platform/data/SqliteText.h"

#include "platform/data/DataError.h"

#include <QString>

#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelt::data {

namespace {

// The locale of case mapping (Thai has no rules of its own: every script is
// mapped as Unicode says, as PostgreSQL's lower() does).
constexpr const char* kCaseLocale = "th";

using Text = std::u16string;

// One connection's collator and work buffers. SQLite calls a connection's
// functions from one thread at a time, so the buffers are shared by them.
class TextRules {
public:
    TextRules() {
        UErrorCode status = U_ZERO_ERROR;
        char locale[ULOC_FULLNAME_CAPACITY] = {};
        uloc_forLanguageTag(kTextOrderLocale, locale, sizeof locale, nullptr, &status);
        if (U_SUCCESS(status))
            collator_ = ucol_open(locale, &status);
        if (U_FAILURE(status) || !collator_)
            throw DatabaseError(
                QStringLiteral("No Thai collation in ICU: %1").arg(QString::fromLatin1(u_errorName(status))));
    }
    ~TextRules() { ucol_close(collator_); }
    TextRules(const TextRules&) = delete;
    TextRules& operator=(const TextRules&) = delete;

    int compare(const char* a, int na, const char* b, int nb) {
        if (na == nb && std::char_traits<char>::compare(a, b, size_t(na)) == 0)
            return 0;
        lower(a, na, a_);
        lower(b, nb, b_);
        const UCollationResult r =
            ucol_strcoll(collator_, a_.data(), int32_t(a_.size()), b_.data(), int32_t(b_.size()));
        if (r != UCOL_EQUAL)
            return r;
        const int32_t c = u_strCompare(a_.data(), int32_t(a_.size()), b_.data(), int32_t(b_.size()), true);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }

    // UTF-8 text lower-cased into UTF-16. Text of ASCII and Thai only, the
    // most of our codes and names, is lower-cased without a call into ICU:
    // Thai letters have no case.
    void lower(const char* s, int n, Text& out) {
        toUtf16(s, n, out);
        bool plain = true;
        for (char16_t& c : out) {
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + (u'a' - u'A'));
            else if (c >= 0x80 && (c < 0x0E00 || c > 0x0E7F))
                plain = false;
        }
        if (plain)
            return;
        toUtf16(s, n, t_);
        lowerText(t_, out);
    }
    void upper(const char* s, int n, Text& out) {
        toUtf16(s, n, t_);
        mapCase(t_, out, u_strToUpper);
    }

    static void lowerText(const Text& in, Text& out) { mapCase(in, out, u_strToLower); }
    static void toUtf16(const char* s, int n, Text& out) {
        out.resize(size_t(n)); // never more UTF-16 units than UTF-8 bytes
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(out.data(), int32_t(out.size()), &length, s, n, 0xFFFD, nullptr, &status);
        out.resize(U_SUCCESS(status) ? size_t(length) : 0);
    }

    Text a_, b_;

private:
    using CaseMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

    static void mapCase(const Text& in, Text& out, CaseMap map) {
        // A full case mapping may lengthen a text ("İ" lower-cases to two units).
        for (size_t room = in.size() + 8;; room *= 2) {
            out.resize(room);
            UErrorCode status = U_ZERO_ERROR;
            const int32_t length =
                map(out.data(), int32_t(room), in.data(), int32_t(in.size()), kCaseLocale, &status);
            if (status == U_BUFFER_OVERFLOW_ERROR)
                continue;
            out.resize(U_SUCCESS(status) ? size_t(length) : 0);
            return;
        }
    }

    UCollator* collator_ = nullptr;
    Text t_;
};

TextRules* rulesOf(sqlite3_context* ctx) {
    return static_cast<TextRules*>(sqlite3_user_data(ctx));
}

int collate(void* rules, int na, const void* a, int nb, const void* b) {
    return static_cast<TextRules*>(rules)->compare(static_cast<const char*>(a), na,
                                                   static_cast<const char*>(b), nb);
}

const char* textOf(sqlite3_value* v, int& n) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    n = sqlite3_value_bytes(v);
    return p;
}

void resultText(sqlite3_context* ctx, const Text& text) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &length, text.data(), int32_t(text.size()), &status);
    std::string utf8(size_t(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), length, &length, text.data(), int32_t(text.size()), &status);
    sqlite3_result_text(ctx, utf8.data(), length, SQLITE_TRANSIENT);
}

void mapFunction(sqlite3_context* ctx, sqlite3_value* v, bool toUpper) {
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int n = 0;
    const char* s = textOf(v, n);
    TextRules& rules = *rulesOf(ctx);
    if (toUpper)
        rules.upper(s, n, rules.a_);
    else
        rules.lower(s, n, rules.a_);
    resultText(ctx, rules.a_);
}

void sqlUpper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    mapFunction(ctx, argv[0], true);
}
void sqlLower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    mapFunction(ctx, argv[0], false);
}

// ------------------------------------------------------------------ LIKE

// One piece of a LIKE pattern: any run of characters, any one character,
// or one character as written.
struct Piece {
    enum Kind { AnyRun, AnyOne, Char } kind;
    char32_t c = 0;
};

std::vector<char32_t> codePoints(const Text& t) {
    std::vector<char32_t> out;
    out.reserve(t.size());
    for (int32_t i = 0; i < int32_t(t.size());) {
        UChar32 c = 0;
        U16_NEXT(t.data(), i, int32_t(t.size()), c);
        out.push_back(char32_t(c));
    }
    return out;
}

void append(Text& t, char32_t c) {
    if (c > 0xFFFF) {
        t.push_back(char16_t(U16_LEAD(c)));
        t.push_back(char16_t(U16_TRAIL(c)));
    } else {
        t.push_back(char16_t(c));
    }
}

// The pattern's wildcards and escapes are read before lower-casing, so that
// an escape character that is a letter keeps its meaning.
std::vector<Piece> pieces(const char* pattern, int n, char32_t escape) {
    Text raw;
    TextRules::toUtf16(pattern, n, raw);
    const std::vector<char32_t> chars = codePoints(raw);
    std::vector<Piece> out;
    Text literal, lowered;
    auto flush = [&] {
        TextRules::lowerText(literal, lowered);
        for (char32_t c : codePoints(lowered))
            out.push_back({Piece::Char, c});
        literal.clear();
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (escape && c == escape && i + 1 < chars.size()) {
            append(literal, chars[++i]);
        } else if (c == U'%' || c == U'_') {
            flush();
            out.push_back({c == U'%' ? Piece::AnyRun : Piece::AnyOne, 0});
        } else {
            append(literal, c);
        }
    }
    flush();
    return out;
}

// Wildcard matching that goes back only to the last "%": enough, as a
// later "%" can take over whatever an earlier one would have taken.
bool matches(const std::vector<Piece>& p, const std::vector<char32_t>& s) {
    size_t pi = 0, si = 0;
    size_t starP = size_t(-1), starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi].kind == Piece::AnyRun) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && (p[pi].kind == Piece::AnyOne || p[pi].c == s[si])) {
            ++pi;
            ++si;
        } else if (starP != size_t(-1)) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].kind == Piece::AnyRun)
        ++pi;
    return pi == p.size();
}

void deletePieces(void* p) {
    delete static_cast<std::vector<Piece>*>(p);
}

void likeResult(sqlite3_context* ctx, const std::vector<Piece>& p, sqlite3_value* value) {
    // A pattern of "%" only takes every text, as an empty search does.
    if (!p.empty() &&
        std::all_of(p.begin(), p.end(), [](const Piece& x) { return x.kind == Piece::AnyRun; })) {
        sqlite3_result_int(ctx, 1);
        return;
    }
    TextRules& rules = *rulesOf(ctx);
    int n = 0;
    const char* text = textOf(value, n);
    rules.lower(text, n, rules.b_);
    sqlite3_result_int(ctx, matches(p, codePoints(rules.b_)) ? 1 : 0);
}

// like(pattern, text[, escape]): SQLite's function behind "text LIKE pattern
// [ESCAPE escape]".
void sqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    char32_t escape = 0;
    if (argc == 3) {
        int n = 0;
        const char* e = textOf(argv[2], n);
        Text t;
        TextRules::toUtf16(e, n, t);
        const std::vector<char32_t> chars = codePoints(t);
        if (chars.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = chars.front();
    }
    // The pattern is read once per statement: SQLite keeps it beside the
    // argument while the argument stays the same.
    if (auto* kept = static_cast<std::vector<Piece>*>(sqlite3_get_auxdata(ctx, 0))) {
        likeResult(ctx, *kept, argv[1]);
        return;
    }
    int np = 0;
    const char* pattern = textOf(argv[0], np);
    auto* made = new std::vector<Piece>(pieces(pattern, np, escape));
    likeResult(ctx, *made, argv[1]);
    sqlite3_set_auxdata(ctx, 0, made, deletePieces); // owns it from here, even if it drops it at once
}

void destroyRules(void* rules) {
    delete static_cast<TextRules*>(rules);
}

} // namespace

void installTextRules(sqlite3* db) {
    // One object per connection, owned by the collation; the functions share
    // it and are dropped with the connection before it.
    auto* rules = new TextRules;
    if (sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, rules, collate, destroyRules) != SQLITE_OK) {
        delete rules;
        throw DatabaseError(QStringLiteral("Cannot install the Thai text order: %1")
                                .arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
    const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, det, rules, sqlLike, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, det, rules, sqlLike, nullptr, nullptr);
    sqlite3_create_function(db, "upper", 1, det, rules, sqlUpper, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, det, rules, sqlLower, nullptr, nullptr);
}

} // namespace zelt::data
