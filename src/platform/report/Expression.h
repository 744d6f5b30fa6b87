#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace zelt::report {

// One node of a parsed expression. Positions are 1-based characters of the
// expression's text, for error messages.
struct Node {
    enum class Kind {
        Literal, // value
        Field,   // name "Dataset", member "Field"
        Name,    // a variable or a function without arguments: Page, Date, ...
        Call,    // name, args; SUM and COUNT are Calls whose aggregate is set
        Neg,     // args[0]
        Not,     // args[0]
        And,     // args[0], args[1]
        Or,      // args[0], args[1]
        Binary,  // op in + - * / = <> < > <= >=, args[0], args[1]
    };
    Kind kind = Kind::Literal;
    int pos = 0;
    QVariant value;
    QString name;   // upper-cased for Name and Call; the data set for Field
    QString member; // the field of a Field
    QString op;
    QVector<std::shared_ptr<const Node>> args;
};
using NodePtr = std::shared_ptr<const Node>;

// A parsed expression with its text. Copies share the nodes.
struct Expression {
    QString text;
    NodePtr root;
    bool isNull() const { return !root; }
};

// Parses a whole expression; ExprError at the first fault.
Expression parseExpression(const QString& text);

// A text with [expression] fields: "Total [QHd.Total] baht". A "[" that
// should print is written "[[". Positions in errors count from the start of
// the template text.
struct Template {
    struct Piece {
        QString literal;
        Expression expr; // null for a literal piece
        int pos = 0;     // where the expression starts in the template (1-based)
    };
    QVector<Piece> pieces;
    bool isEmpty() const { return pieces.isEmpty(); }
    // The template is one [expression] and nothing else.
    bool isSingleExpression() const { return pieces.size() == 1 && !pieces[0].expr.isNull(); }
};

Template parseTemplate(const QString& text);

// Calls every node of a tree, depth first.
template <typename F> void visitNodes(const NodePtr& node, F&& f) {
    if (!node)
        return;
    f(*node);
    for (const NodePtr& a : node->args)
        visitNodes(a, f);
}

// True when a node of the expression names one of these upper-cased names
// (as a name or a call).
bool usesName(const NodePtr& root, const QString& upperName);

} // namespace zelt::report
