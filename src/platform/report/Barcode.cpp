/*
 * Turns a text into the module widths of a Code 128 symbol. Code set C is chosen for an even run
 * of at least four digits and code set B otherwise; each character or digit pair becomes a symbol
 * value. The weighted check value and the stop symbol are appended, then every value is expanded
 * through the pattern table into alternating bar and space widths.
 */
#include "platform/report/Barcode.h"

namespace zelt::report {

namespace {

// The symbol values 0 to 105 and the stop pattern (106), as bar/space widths.
constexpr const char* kPatterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kStop = 106;

} // namespace

std::optional<QVector<int>> code128(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    QVector<int> values;
    // A digit text that is odd in length or shorter than four, such as "12" or "123", goes through
    // code set B one character at a time.
    bool digits = text.size() >= 4 && text.size() % 2 == 0;
    for (QChar c : text)
        digits = digits && c >= u'0' && c <= u'9';
    if (digits) {
        values << kStartC;
        for (qsizetype i = 0; i < text.size(); i += 2)
            values << (text[i].unicode() - u'0') * 10 + (text[i + 1].unicode() - u'0');
    } else {
        values << kStartB;
        for (QChar c : text) {
            if (c.unicode() < 32 || c.unicode() > 126)
                return std::nullopt;
            values << c.unicode() - 32;
        }
    }
    // The start value has weight 1 and each later value its position as weight: for "1234", the
    // values 105, 12 and 34 give 105 + 12 + 68 = 185, and 185 % 103 = 82.
    int check = values[0];
    for (qsizetype i = 1; i < values.size(); ++i)
        check += int(i) * values[i];
    values << check % 103 << kStop;
    QVector<int> widths;
    // Each pattern string holds one digit per bar or space, so the widths of consecutive symbols
    // join into one alternating sequence.
    for (int v : values)
        for (const char* p = kPatterns[v]; *p; ++p)
            widths << *p - '0';
    return widths;
}

} // namespace zelt::report
