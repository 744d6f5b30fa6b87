// SQL scripts (schema upgrades, a support person's fixes) split into their
// statements on lines that hold only "/".

#include "FuzzCheck.h"
#include "platform/data/SqlScript.h"

using namespace zelt;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    data::SqlScript script;
    script.setSql(fuzz::text(data, size));
    const QStringList statements = script.statements();

    qsizetype separators = 0;
    // A line counts as a separator only when, trimmed, it is exactly "/". So n separators allow at
    // most n + 1 statements, and fewer when pieces are empty.
    for (const QString& line : std::as_const(script.sql()))
        if (line.trimmed() == u"/")
            ++separators;
    FUZZ_CHECK(statements.size() <= separators + 1, "no more statements than pieces between separators");
    for (const QString& statement : statements) {
        // Each statement must be non-empty and already trimmed, and each of its lines is checked
        // so that no separator survives inside one.
        FUZZ_CHECK(!statement.isEmpty() && statement == statement.trimmed(), "a statement is trimmed text");
        for (const QString& line : statement.split(u'\n'))
            FUZZ_CHECK(line.trimmed() != u"/", "no statement holds a separator line");
    }
    return 0;
}
