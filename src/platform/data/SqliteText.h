#pragma once

struct sqlite3;

namespace zelt::data {

// The text rules of the company's data, made the same on SQLite as on
// PostgreSQL, where text columns are citext under a Thai ICU collation:
//
// - NOCASE, the collation of every text column, is replaced on the
//   connection: texts are lower-cased with ICU (every script, not only
//   ASCII: "ÉCOLE" equals "école") and sorted in Thai dictionary order, so
//   that names beginning with the vowels เ แ โ ใ ไ sort by their consonant
//   instead of after every other name. Texts equal in that order but not
//   once lower-cased (the same letters written differently) are ordered by
//   their code points, as PostgreSQL breaks such ties, so that "=" holds
//   exactly when both lower-cased texts are the same.
//   The columns keep the name NOCASE on purpose: the files stay readable with
//   the standard sqlite3 shell, which knows only its built-in NOCASE (ASCII
//   folding, code-point order). That shell sorts and folds by its own rule,
//   and an index it writes to is out of this order: change the data through
//   the program, or rebuild the indexes afterwards (the schema upgrade does).
// - LIKE folds case the same way (built-in LIKE folds ASCII only).
// - UPPER() and LOWER() map every script, as PostgreSQL's do.
//
// Raises DatabaseError when ICU has no Thai collation.
void installTextRules(sqlite3* db);

// The order of both engines, as a language tag for ICU: Thai dictionary
// order, with Latin letters before Thai ones as the original server had them
// (ICU's Thai order alone puts Thai first).
constexpr const char* kTextOrderLocale = "th-TH-u-kr-latn";

} // namespace zelt::data
