/*
 * Turns report expression text into a tree of shared Node objects, and splits template text into
 * literal pieces and parsed [expression] pieces. A Lexer hands tokens one at a time to a
 * recursive-descent Parser whose methods run from the loosest binding (or) down to the tightest
 * (unary, primary), each consuming the current token before reading the next. Two guards bound
 * recursion: Nesting counts the notExpr and unary calls active at once, while depth_ records each
 * built node's height so that a long flat chain is stopped too. Faults are ExprError with 1-based
 * positions; parseTemplate shifts them to count from the template's start.
 */
#include "platform/report/Expression.h"

#include "platform/report/ReportError.h"

#include <QHash>

#include <algorithm>

namespace zelt::report {

namespace {

// For End, pos is one past the last character, so "expected" errors point just after the text.
struct Token {
    enum class Type { End, Number, String, Ident, Op };
    Type type = Type::End;
    QString text;
    QVariant value;
    int pos = 0; // 1-based
};

class Lexer {
public:
    explicit Lexer(const QString& text)
        : s_(text) {}

    Token next() {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        Token t;
        t.pos = int(i_) + 1;
        if (i_ >= s_.size())
            return t;
        const QChar c = s_[i_];
        // A dot followed by a digit also starts a number, so ".5" reads as 0.5.
        if (c.isDigit() || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit()))
            return number(t);
        if (c == u'\'' || c == u'"')
            return string(t, c);
        if (c.isLetter() || c == u'_')
            return ident(t);
        // Two-character operators are tried before single ones, so "<>" is one token and not "<"
        // then ">".
        static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        const QString two = s_.mid(i_, 2);
        t.type = Token::Type::Op;
        if (twoChar.contains(two)) {
            t.text = two;
            i_ += 2;
            return t;
        }
        if (QStringLiteral("+-*/=<>(),").contains(c)) {
            t.text = c;
            ++i_;
            return t;
        }
        throw ExprError(t.pos, QStringLiteral("unexpected character '%1'").arg(c));
    }

private:
    // Digits and dots are taken greedily and converted together, so "1.2.3" is rejected as a whole
    // rather than split into two numbers.
    Token number(Token& t) {
        const qsizetype start = i_;
        while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == u'.'))
            ++i_;
        bool ok = false;
        const double v = s_.mid(start, i_ - start).toDouble(&ok);
        if (!ok)
            throw ExprError(t.pos, QStringLiteral("'%1' is not a number").arg(s_.mid(start, i_ - start)));
        t.type = Token::Type::Number;
        t.value = v;
        return t;
    }

    // 'text' or "text"; the quote doubled stands for itself.
    Token string(Token& t, QChar quote) {
        // A doubled quote stands for itself: 'it''s' gives it's.
        QString out;
        ++i_;
        for (;;) {
            if (i_ >= s_.size())
                throw ExprError(t.pos, QStringLiteral("text not closed by %1").arg(quote));
            if (s_[i_] == quote) {
                if (i_ + 1 < s_.size() && s_[i_ + 1] == quote) {
                    out += quote;
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            out += s_[i_++];
        }
        t.type = Token::Type::String;
        t.value = out;
        return t;
    }

    // A name, or Dataset.Field.
    Token ident(Token& t) {
        const qsizetype start = i_;
        auto word = [&] {
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == u'_'))
                ++i_;
        };
        word();
        // Only one dot joins names, and only when a letter or underscore follows; "A.B.C" lexes
        // "A.B" and then fails on the second dot.
        if (i_ + 1 < s_.size() && s_[i_] == u'.' && (s_[i_ + 1].isLetter() || s_[i_ + 1] == u'_')) {
            ++i_;
            word();
        }
        t.type = Token::Type::Ident;
        t.text = s_.mid(start, i_ - start);
        return t;
    }

    // The lexer holds a reference, so the text must outlive it; parseExpression keeps its argument
    // alive for the whole parse.
    const QString& s_;
    qsizetype i_ = 0;
};

class Parser {
public:
    explicit Parser(const QString& text)
        : lex_(text) {
        // Reading the first token here keeps tok_ always holding the token not yet consumed.
        advance();
    }

    NodePtr parseAll() {
        NodePtr n = orExpr();
        // Leftover input is an error: "1 2" reports unexpected '2'.
        if (tok_.type != Token::Type::End)
            throw ExprError(tok_.pos, QStringLiteral("unexpected '%1'").arg(tokenText()));
        return n;
    }

private:
    void advance() { tok_ = lex_.next(); }
    bool isOp(const char* op) const { return tok_.type == Token::Type::Op && tok_.text == QLatin1String(op); }
    bool isWord(const char* w) const {
        return tok_.type == Token::Type::Ident &&
               tok_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    QString tokenText() const {
        if (tok_.type == Token::Type::End)
            return QStringLiteral("end of expression");
        // Number and string tokens have empty text, so their value is shown instead.
        return tok_.text.isEmpty() ? tok_.value.toString() : tok_.text;
    }
    void expect(const char* op) {
        if (!isOp(op))
            throw ExprError(tok_.pos,
                            QStringLiteral("'%1' expected, found '%2'").arg(QLatin1String(op), tokenText()));
        advance();
    }

    NodePtr make(Node::Kind kind, int pos, QVector<NodePtr> args = {}, const QString& op = {}) {
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->pos = pos;
        n->args = std::move(args);
        n->op = op;
        checkDepth(*n);
        return n;
    }
    // Evaluating a node recurses as deep as its tree: "1+1+...+1" is as deep
    // as it is long.
    void checkDepth(const Node& n) {
        // Leaves are never stored in depth_ and read as 1. For "1+1+1", the inner "+" gets 2 and
        // the outer gets 3; past 1000 the parse stops.
        int deepest = 0;
        for (const NodePtr& a : n.args)
            deepest = std::max(deepest, depth_.value(a.get(), 1));
        if (deepest + 1 > kMaxDepth)
            throw ExprError(n.pos, QStringLiteral("expression nested too deeply"));
        // Nodes without arguments stay out of the table, keeping it to interior nodes only.
        if (deepest > 0)
            depth_.insert(&n, deepest + 1);
    }
    static constexpr int kMaxDepth = 1000;

    NodePtr orExpr() {
        NodePtr l = andExpr();
        // Loops build left-associative chains: "a or b or c" is (a or b) or c.
        while (isWord("or")) {
            const int pos = tok_.pos;
            advance();
            l = make(Node::Kind::Or, pos, {l, andExpr()});
        }
        return l;
    }
    NodePtr andExpr() {
        NodePtr l = notExpr();
        while (isWord("and")) {
            const int pos = tok_.pos;
            advance();
            l = make(Node::Kind::And, pos, {l, notExpr()});
        }
        return l;
    }
    // Each level of brackets, signs and "not" is a call deeper here and when
    // the expression is evaluated; a report file may hold any text.
    class Nesting {
    public:
        // The counter rises on entry and drops in the destructor, so it also unwinds when an
        // ExprError is thrown.
        Nesting(Parser& parser, int pos)
            : parser_(parser) {
            if (++parser_.nesting_ > kMaxNesting)
                throw ExprError(pos, QStringLiteral("expression nested too deeply"));
        }
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };
    // Each bracket level passes through notExpr and unary once more, adding two, so about 100
    // levels of brackets fit.
    static constexpr int kMaxNesting = 200;

    NodePtr notExpr() {
        const Nesting nesting(*this, tok_.pos);
        if (isWord("not")) {
            const int pos = tok_.pos;
            advance();
            return make(Node::Kind::Not, pos, {notExpr()});
        }
        return comparison();
    }
    NodePtr comparison() {
        NodePtr l = additive();
        // An if, not a while: "1<2<3" leaves the second "<" unconsumed and fails as unexpected.
        if (tok_.type == Token::Type::Op &&
            QStringList{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">"),
                        QStringLiteral("<="), QStringLiteral(">=")}
                .contains(tok_.text)) {
            const Token op = tok_;
            advance();
            l = make(Node::Kind::Binary, op.pos, {l, additive()}, op.text);
        }
        return l;
    }
    NodePtr additive() {
        NodePtr l = term();
        while (isOp("+") || isOp("-")) {
            const Token op = tok_;
            advance();
            l = make(Node::Kind::Binary, op.pos, {l, term()}, op.text);
        }
        return l;
    }
    NodePtr term() {
        NodePtr l = unary();
        while (isOp("*") || isOp("/")) {
            const Token op = tok_;
            advance();
            l = make(Node::Kind::Binary, op.pos, {l, unary()}, op.text);
        }
        return l;
    }
    NodePtr unary() {
        const Nesting nesting(*this, tok_.pos);
        if (isOp("-")) {
            const int pos = tok_.pos;
            advance();
            return make(Node::Kind::Neg, pos, {unary()});
        }
        // A plus sign leaves no node, so "+5" is just the literal 5; a minus keeps a Neg node.
        if (isOp("+")) {
            advance();
            return unary();
        }
        return primary();
    }
    NodePtr primary() {
        const Token t = tok_;
        switch (t.type) {
        case Token::Type::Number:
        case Token::Type::String: {
            advance();
            // Leaves are built directly, without make, since they have no depth to check.
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Literal;
            n->pos = t.pos;
            n->value = t.value;
            return n;
        }
        case Token::Type::Ident:
            return identifier(t);
        case Token::Type::Op:
            if (t.text == QLatin1String("(")) {
                advance();
                NodePtr n = orExpr();
                expect(")");
                return n;
            }
            break;
        case Token::Type::End:
            break;
        }
        throw ExprError(t.pos, QStringLiteral("value expected, found '%1'").arg(tokenText()));
    }
    NodePtr identifier(const Token& t) {
        advance();
        auto n = std::make_shared<Node>();
        n->pos = t.pos;
        const qsizetype dot = t.text.indexOf(u'.');
        // A dotted name becomes a Field and keeps its case; every other name is upper-cased.
        if (dot >= 0) {
            n->kind = Node::Kind::Field;
            n->name = t.text.left(dot);
            n->member = t.text.mid(dot + 1);
            return n;
        }
        n->name = t.text.toUpper();
        // True and False in any case become boolean literals, so they cannot be called as
        // functions.
        if (n->name == QLatin1String("TRUE") || n->name == QLatin1String("FALSE")) {
            n->kind = Node::Kind::Literal;
            n->value = n->name == QLatin1String("TRUE");
            return n;
        }
        if (!isOp("(")) {
            n->kind = Node::Kind::Name;
            return n;
        }
        advance();
        n->kind = Node::Kind::Call;
        // "Date()" gives a Call with no arguments, distinct from the bare Name "DATE".
        if (!isOp(")")) {
            n->args << orExpr();
            while (isOp(",")) {
                advance();
                n->args << orExpr();
            }
        }
        expect(")");
        // The arguments are known only here, so the depth check runs after they are gathered
        // instead of through make.
        checkDepth(*n);
        return n;
    }

    Lexer lex_;
    Token tok_;
    int nesting_ = 0;
    // Keys are raw pointers; the nodes stay alive through their shared pointers for as long as the
    // parse runs.
    QHash<const Node*, int> depth_; // nodes deeper than 1
};

} // namespace

Expression parseExpression(const QString& text) {
    Expression e;
    e.text = text;
    // Blank or whitespace-only text fails at position 1 before any token is read.
    if (text.trimmed().isEmpty())
        throw ExprError(1, QStringLiteral("empty expression"));
    e.root = Parser(text).parseAll();
    return e;
}

Template parseTemplate(const QString& text) {
    Template t;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty())
            t.pieces.push_back({literal, {}, 0});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'[') {
            literal += c;
            continue;
        }
        // "[[" prints one "["; a lone "]" outside a field is kept as literal text.
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            literal += c;
            ++i;
            continue;
        }
        // The closing bracket: quoted texts may hold brackets.
        qsizetype j = i + 1;
        QChar quote;
        // Inside quotes a "]" does not close the field: in [X + ']'] only the last bracket does. A
        // doubled quote closes and reopens, so it stays consistent.
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u']') {
                break;
            }
        }
        if (j >= text.size())
            throw ExprError(int(i) + 1, QStringLiteral("'[' not closed by ']'"));
        // Pending literal text is flushed first so that the pieces keep their order.
        flush();
        const QString inner = text.mid(i + 1, j - i - 1);
        try {
            // i+2 is the 1-based position of the first character after "[": in "Total [X]", "[" is
            // at index 6, so X is at 8.
            t.pieces.push_back({{}, parseExpression(inner), int(i) + 2});
        } catch (const ExprError& e) {
            // An inner position p maps to i+1+p: in "Total [1 +]", the end-of-expression error at
            // 4 becomes 11, the "]".
            throw ExprError(int(i) + 1 + e.pos(), e.message());
        }
        // Jumping to the "]" lets the loop's increment step past it.
        i = j;
    }
    flush();
    return t;
}

bool usesName(const NodePtr& root, const QString& upperName) {
    bool found = false;
    // Field nodes never match, and names are stored upper-cased, so the caller must pass
    // upper-case text; the walk does not stop at the first match.
    visitNodes(root, [&](const Node& n) {
        if ((n.kind == Node::Kind::Name || n.kind == Node::Kind::Call) && n.name == upperName)
            found = true;
    });
    return found;
}

} // namespace zelt::report
