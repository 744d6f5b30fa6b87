/*
 * Holds a fixed table that pairs message fragments with Thai explanations and looks up a message
 * in it. The lookup compares both sides upper-cased, treats a fragment found anywhere in the
 * message as a match, and stops at the first row that matches. errorDialogText builds the error
 * dialog's text from the explanation and the upper-cased message, each followed by a carriage
 * return.
 */
#include "shell/ErrorTranslation.h"

namespace zelt::shell {

namespace {

// Both texts are read as UTF-8, which the Thai literals need in order to come out as the right
// characters.
ErrorTranslation row(const char* fragment, const char* text) {
    return {QString::fromUtf8(fragment), QString::fromUtf8(text)};
}

} // namespace

const QList<ErrorTranslation>& errorTranslations() {
    // The table is built on the first call and then returned by reference. Row order matters: a
    // message that holds two fragments gets the text of the earlier row.
    static const QList<ErrorTranslation> rows = {
        row("is not a valid date", "ป้อนวันที่ไม่ถูกต้อง"),
        row("Cannot insert the value NULL into column 'Transportation'", "ไม่ได้ป้อนข้อมูลการขนส่ง"),
        row("Cannot insert the value NULL into column 'Price'", "กำหนดราคาไม่ครบถ้วน"),
        row("Cannot insert the value NULL into column 'Warehouse'", "ไม่ได้ป้อนข้อมูลคลัง"),
        row("Cannot insert the value NULL into column 'Customer'", "ไม่ได้ป้อนข้อมูลลูกค้า"),
        row("Cannot insert the value NULL into column 'Vendor'", "ไม่ได้ป้อนข้อมูลเจ้าหนี้"),
        row("Cannot insert the value NULL into column 'Fraction'", "ไม่ได้ป้อนข้อมูลหน่วย หรือ ข้อมูลหน่วยผิดพลาด"),
        row("Cannot insert the value NULL into column 'Salesman'", "ไม่ได้ป้อนข้อมูลพนักงานขาย"),
        row("Possible network error", "ระบบเครือข่าย หรือ คอมพิวเตอร์แม่ข่ายมีปัญหา ติดต่อเครื่องแม่ข่ายไม่ได้"),
        row("DELETE statement conflicted with COLUMN REFERENCE", "ข้อมูลที่ลบถูกอ้างโดยข้อมูลอื่น ไม่สามารถลบข้อมูลนี้ได้"),
        row("Printer selected is not valid", "ยังไม่ได้กำหนดเครื่องพิมพ์ หรือ เครื่องพิมพ์มีปัญหา"),
        row("Insufficient memory", "Memory หน่วยความจำของเครื่องไม่เพียงพอ"),
        row("SQL Server connection timed out", "เครื่องแม่ข่ายตัดการติดต่อ เพราะเครื่องนี้อาจเรียกข้อมูลปริมาณมากเกินไป"),
        row("Cannot insert duplicate", "ข้อมูลที่เพิ่มซ้ำกับข้อมูลที่มีอยู่แล้ว"),
        // Beyond the original server's wording: a row another workstation
        // changed or deleted since it was read, and a code that refers to
        // nothing stored.
        row("another user changed the record",
            "ข้อมูลนี้ถูกผู้ใช้อื่นแก้ไขหรือลบไปแล้ว ไม่ได้บันทึกสิ่งใด กรุณาเรียกข้อมูลขึ้นมาใหม่แล้วแก้ไขอีกครั้ง"),
        row("INSERT or UPDATE statement conflicted with COLUMN FOREIGN KEY",
            "ข้อมูลที่อ้างถึงไม่มีอยู่ในระบบ ไม่สามารถบันทึกได้"),
    };
    return rows;
}

namespace {

// Both sides are compared upper-cased, as the dialog shows the message.
QString translateUpper(const QString& upper) {
    for (const ErrorTranslation& r : errorTranslations()) {
        // Each fragment is upper-cased again on every lookup, so the table can keep the server's
        // own casing.
        if (upper.contains(r.fragment.toUpper()))
            return r.text;
    }
    // When no row matches, the result is empty, and the dialog text then starts with an empty
    // line.
    return {};
}

} // namespace

QString translateError(const QString& message) {
    return translateUpper(message.toUpper());
}

QString errorDialogText(const QString& message) {
    const QString upper = message.toUpper();
    // For example, "Cannot insert duplicate key" gives the explanation, "\r", "CANNOT INSERT
    // DUPLICATE KEY" and "\r". The dialog turns each carriage return into a line break and drops
    // the last one.
    return translateUpper(upper) + QLatin1Char('\r') + upper + QLatin1Char('\r');
}

} // namespace zelt::shell
