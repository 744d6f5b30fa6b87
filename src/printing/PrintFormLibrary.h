#pragma once

// The print-form library: a shared library of its own (zelt_printforms),
// loaded when a form whose file name contains "fr3" is shown or printed.
// It opens the company database itself, as the program does, reads the
// document by its number and previews or prints the form.
//
//   int DllPrintForm(database, formFile, userCode, docNo, print, option)
//     database  the company database as the command line names it
//     formFile  the form's file name (SystemForm.FrfName), in the report folder
//     userCode  the user's code, trimmed
//     docNo     the document number, trimmed
//     print     1 prints on the default printer, 0 shows the preview
//     option    1: the form as registered (the only value used)
//   int DllDesignForm(database, formFile)
//     opens the form's file in a small editor that checks it and previews it
//
// Texts are wide-character strings (wchar_t, UTF-32 on Linux); both answer a
// PrintFormStatus. The forms are report files of the program's own format.

#include <QString>

namespace zelt::printing {

enum PrintFormStatus : int {
    kFormDone = 0,         // printed, or shown in the preview; the editor: the file is valid
    kFormCancelled = 1,    // the user stopped it (nothing printed)
    kFormMissing = 2,      // the form's file does not exist
    kFormInvalid = 3,      // the form does not read or does not run (the message was shown)
    kFormNoDocument = 4,   // no document of that number
    kFormNoDatabase = 5,   // the company or its database cannot be opened
    kFormPrinterFailed = 6 // the printer did not take the job
};

using DllPrintFormFn = int (*)(const wchar_t* database, const wchar_t* formFile, const wchar_t* userCode,
                               const wchar_t* docNo, int print, int option);
using DllDesignFormFn = int (*)(const wchar_t* database, const wchar_t* formFile);

// Where the program finds the library: ZELT_PRINTFORM_LIBRARY when it is
// set, otherwise libzelt_printforms.so beside the program.
QString printFormLibraryPath();

// Loads the library and calls DllPrintForm. The status, or nothing with the
// reason in *error when the library or its function cannot be loaded.
struct LibraryCall {
    bool loaded = false;
    int status = kFormInvalid;
    QString error;
};
LibraryCall callPrintForm(const QString& libraryPath, const QString& database, const QString& formFile,
                          const QString& userCode, const QString& docNo, bool print);

// The message shown when the library cannot be loaded.
QString missingLibraryMessage(const QString& libraryPath, const QString& reason);

} // namespace zelt::printing
