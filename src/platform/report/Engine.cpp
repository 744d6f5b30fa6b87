/*
 * Lays out a report definition's bands onto pages against live data sets. Construction indexes the
 * bands into page-level slots and into per-band maps of details, headers, footers and groups,
 * picks the main band, and binds each SUM or COUNT call node to the data band it counts. run walks
 * the master bands: printDataBand recurses through groups, rows, details and footers, and
 * printBand places each band, breaking pages through endPage and startPage. While bands are laid
 * out, the evaluator calls back into field, variable and aggregate.
 */
#include "platform/report/Engine.h"

#include "platform/data/DataSet.h"
#include "platform/report/ReportError.h"

namespace zelt::report {

namespace {

bool isDataBand(const Band& b) {
    return b.kind == BandKind::MasterData || b.kind == BandKind::DetailData;
}

} // namespace

Engine::Engine(const ReportDefinition& def, QHash<QString, data::DataSet*> dataSets,
               QHash<QString, QVariant> variables, const QDateTime& now)
    : def_(def)
    , sets_(std::move(dataSets))
    , variables_(std::move(variables))
    , now_(now) {
    // index stores pointers into def_.bands, so the definition must stay alive and unchanged while
    // the engine is used.
    index();
}

// ---- structure

void Engine::index() {
    for (const Band& b : def_.bands) {
        switch (b.kind) {
        case BandKind::Title:
            title_ = &b;
            break;
        case BandKind::PageHeader:
            pageHeader_ = &b;
            break;
        case BandKind::PageFooter:
            pageFooter_ = &b;
            break;
        case BandKind::Summary:
            summary_ = &b;
            break;
        case BandKind::MasterData:
            masters_ << &b;
            break;
        case BandKind::DetailData:
            details_[bandNamed(b.master)] << &b;
            break;
        case BandKind::Header:
            headers_[bandNamed(b.forBand)] << &b;
            break;
        case BandKind::Footer:
            footers_[bandNamed(b.forBand)] << &b;
            break;
        case BandKind::GroupHeader:
            groups_[bandNamed(b.forBand)] << &b;
            break;
        case BandKind::GroupFooter:
            groupFooters_[bandNamed(b.forBand)] << &b;
            break;
        }
    }
    // The main band: the one marked, else the innermost data band of the
    // first master (the lines of a document).
    for (const Band& b : def_.bands)
        if (b.main && isDataBand(b))
            main_ = &b;
    // The marked-band loop does not stop at a match, so with several marked data bands the last
    // one wins; only without one does this descent run, following each band's first detail until
    // one has none.
    if (!main_ && !masters_.isEmpty()) {
        main_ = masters_.first();
        while (!details_.value(main_).isEmpty())
            main_ = details_.value(main_).first();
    }
    for (const Band& b : def_.bands)
        indexAggregates(b);
}

// Each SUM and COUNT counts a data band: the one named as its last argument,
// else the band of the data set its expression reads first, else the data
// band its own band belongs to, else the main band.
void Engine::indexAggregates(const Band& band) {
    auto visit = [&](const ReportObject* o, const Template& t) {
        for (const Template::Piece& piece : t.pieces) {
            visitNodes(piece.expr.root, [&](const Node& n) {
                if (n.kind != Node::Kind::Call ||
                    (n.name != QLatin1String("SUM") && n.name != QLatin1String("COUNT")))
                    return;
                Aggregate a;
                a.owner = &band;
                a.scope = band.kind;
                const bool sum = n.name == QLatin1String("SUM");
                // SUM names its band in its second argument and COUNT in its first, so SUM(Amount,
                // 'Lines') and COUNT(Lines) both count the band Lines; the name may be a quoted
                // literal or a bare name.
                const qsizetype named = sum ? 1 : 0;
                if (n.args.size() > named) {
                    const Node& arg = *n.args[named];
                    const QString name = arg.kind == Node::Kind::Literal ? arg.value.toString() : arg.name;
                    a.source = bandNamed(name);
                    if (!a.source || !isDataBand(*a.source)) {
                        // Positions count from 1 inside a piece, so a piece starting at 10 with
                        // the argument at its 5th character reports 14.
                        const int pos = piece.pos + arg.pos - 1;
                        if (o)
                            fail(*o, QStringLiteral("'%1' is not a data band of this report").arg(name), pos);
                        fail(band, QStringLiteral("'%1' is not a data band of this report").arg(name));
                    }
                }
                // Only SUM looks at fields: the first field met in its expression picks the data
                // band that reads that field's data set, if any does.
                if (!a.source && sum)
                    visitNodes(n.args[0], [&](const Node& f) {
                        if (!a.source && f.kind == Node::Kind::Field)
                            a.source = dataBandOf(f.name);
                    });
                if (!a.source && isDataBand(band))
                    a.source = &band;
                // A header, footer or group band counts the band it is for; a group footer, whose
                // band is a group header, counts that group's data band.
                if (!a.source && !band.forBand.isEmpty()) {
                    const Band* of = bandNamed(band.forBand);
                    a.source = of && of->kind == BandKind::GroupHeader ? bandNamed(of->forBand) : of;
                }
                if (!a.source)
                    a.source = main_;
                if (!a.source) {
                    if (o)
                        fail(*o, QStringLiteral("%1 has no data band to count").arg(n.name),
                             piece.pos + n.pos - 1);
                    fail(band, QStringLiteral("%1 has no data band to count").arg(n.name));
                }
                // Keyed by the node's address, so aggregate and accumulate must be handed the very
                // nodes of def_'s trees.
                aggregates_[&n] = a;
            });
        }
    };
    // Only the text, value and file templates of objects are searched, so a SUM or COUNT in a
    // group band's condition gets no entry and aggregate rejects it.
    for (const ReportObject& o : band.objects) {
        visit(&o, o.text);
        visit(&o, o.value);
        visit(&o, o.file);
    }
}

// Names match without regard to case; with duplicates the first band in definition order is found.
const Band* Engine::bandNamed(const QString& name) const {
    for (const Band& b : def_.bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const Band* Engine::dataBandOf(const QString& dataSet) const {
    for (const Band& b : def_.bands)
        if (isDataBand(b) && b.dataSet.compare(dataSet, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// Names are upper-cased to match the constructor's keys. With a band, a missing set raises a
// report error there; without one the caller gets nullptr.
data::DataSet* Engine::dataSet(const QString& name, const Band* band) const {
    data::DataSet* ds = sets_.value(name.toUpper());
    if (!ds && band)
        fail(*band, QStringLiteral("there is no data set '%1'").arg(name));
    return ds;
}

// ---- values for expressions

QVariant Engine::field(const QString& dataSetName, const QString& fieldName) {
    // These errors carry position 0, which evaluateNode replaces with the field node's position.
    data::DataSet* ds = dataSet(dataSetName, nullptr);
    if (!ds)
        throw ExprError(0, QStringLiteral("there is no data set '%1'").arg(dataSetName));
    const int column = ds->fieldIndex(fieldName);
    if (column < 0)
        throw ExprError(0, QStringLiteral("data set '%1' has no field '%2'").arg(dataSetName, fieldName));
    if (ds->recNo() < 0)
        return {};
    return ds->cell(ds->recNo(), column);
}

std::optional<QVariant> Engine::variable(const QString& upperName) {
    const auto it = variables_.constFind(upperName);
    if (it == variables_.constEnd())
        return std::nullopt;
    return *it;
}

// A call node indexAggregates did not record is an error; COUNT is returned as a double so it
// mixes with other numbers.
QVariant Engine::aggregate(const Node& call) {
    const auto it = aggregates_.find(&call);
    if (it == aggregates_.end())
        throw ExprError(0, QStringLiteral("%1 is not allowed here").arg(call.name));
    if (call.name == QLatin1String("COUNT"))
        return double(it->second.count);
    return it->second.sum;
}

// ---- walking the bands

PreparedReport Engine::run(int totalPages) {
    // All per-run state is reset, so the same engine can run again with a known page count; the
    // broken lines in lines_ are kept.
    out_ = PreparedReport();
    out_.title = def_.title;
    out_.pageSize = def_.orientedSize();
    out_.orientation = def_.orientation;
    totalPages_ = totalPages;
    page_ = 0;
    line_ = 0;
    runningHeaders_.clear();
    for (auto& [node, a] : aggregates_)
        a.sum = a.count = 0;
    if (main_)
        for (const ReportObject& o : main_->objects)
            if (o.kind == ObjectKind::Text)
                out_.csvHeader << o.name;

    // Where each data set stood, to put it back.
    QHash<data::DataSet*, int> positions;
    for (data::DataSet* ds : std::as_const(sets_))
        positions[ds] = ds->recNo();

    startPage();
    for (const Band* master : std::as_const(masters_))
        printDataBand(*master);
    if (summary_)
        printBand(*summary_);
    endPage();

    // A position is restored only while still a valid row, so a set that was on no row keeps where
    // printing left it.
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        if (it.value() >= 0 && it.value() < it.key()->recordCount())
            it.key()->setRecNo(it.value());
    return std::move(out_);
}

void Engine::startPage() {
    out_.pages.push_back({});
    ++page_;
    y_ = def_.margins.top();
    // On a page 1000 high, with a bottom margin of 50 and a page footer 80 high, the body may
    // reach down to 870.
    bottom_ = out_.pageSize.height() - def_.margins.bottom() - (pageFooter_ ? pageFooter_->height : 0);
    auto place = [&](const Band& b) {
        Laid laid = layOut(b);
        for (PreparedItem& item : laid.items) {
            item.rect.translate(def_.margins.left(), y_);
            out_.pages.last().items << item;
        }
        y_ += laid.height;
        resetAfter(b);
    };
    if (page_ == 1 && title_)
        place(*title_);
    if (pageHeader_)
        place(*pageHeader_);
    // Headers of the data bands still being printed are repeated on each new page, outermost
    // first.
    for (const Band* header : std::as_const(runningHeaders_))
        place(*header);
    // bodyTop_ lets printBand tell an empty page body from one that already holds bands.
    bodyTop_ = y_;
}

void Engine::endPage() {
    if (pageFooter_) {
        Laid laid = layOut(*pageFooter_);
        const double top = out_.pageSize.height() - def_.margins.bottom() - laid.height;
        for (PreparedItem& item : laid.items) {
            item.rect.translate(def_.margins.left(), top);
            out_.pages.last().items << item;
        }
    }
    // Totals shown in a page footer restart on each page, once this footer has shown them.
    for (auto& [node, a] : aggregates_)
        if (a.scope == BandKind::PageFooter)
            a.sum = a.count = 0;
}

// Places a band where the page has room for it, starting a new page when it
// has not (a band taller than a whole page is placed at the top and cut).
void Engine::printBand(const Band& band) {
    // Totals counting this band take its current row before layout, so a total shown in the band
    // itself includes that row.
    const bool data = isDataBand(band);
    if (data)
        accumulate(band, false);
    Laid laid = layOut(band);
    // With y at 790, a height of 20 and bottom_ at 800 the page breaks; a band at the body's top
    // is placed even when too tall, so it cannot open pages forever. The 1e-6 absorbs rounding in
    // the summed heights.
    if (y_ + laid.height > bottom_ + 1e-6 && y_ > bodyTop_ + 1e-6) {
        endPage();
        startPage();
        laid = layOut(band); // it may show the page number or a page's totals
    }
    // Page-scope totals are added only now that the row's page is fixed, so the row counts toward
    // that page's footer.
    if (data)
        accumulate(band, true);
    if (data && &band == main_)
        out_.csvRows << laid.csv;
    for (PreparedItem& item : laid.items) {
        item.rect.translate(def_.margins.left(), y_);
        out_.pages.last().items << item;
    }
    y_ += laid.height;
    resetAfter(band);
}

void Engine::printDataBand(const Band& band) {
    const QVector<int> rows = rowsOf(band);
    if (rows.isEmpty())
        return;
    data::DataSet* ds = band.dataSet.isEmpty() ? nullptr : dataSet(band.dataSet, &band);
    const QVector<const Band*> groups = groups_.value(&band);

    // The group values of every row, outer group first.
    QVector<QStringList> keys;
    // All group keys are computed before printing, so each row can be compared with the next when
    // deciding which footers close.
    for (int r : rows) {
        if (ds)
            ds->setRecNo(r);
        QStringList k;
        for (const Band* g : groups) {
            // text reports failures at an object's location; this one carries the group band's
            // name, line and column so a failure points at the group band.
            ReportObject where;
            where.name = g->name;
            where.line = g->line;
            where.column = g->column;
            k << text(where, g->condition);
        }
        keys << k;
    }
    // Gives the outermost level whose key differs, or the group count when none does. With groups
    // Region and City, keys (N, A) then (N, B) give 1: only City closes and reopens.
    auto firstChange = [&](int a, int b) {
        int level = 0;
        while (level < groups.size() && keys[a][level] == keys[b][level])
            ++level;
        return level;
    };

    for (const Band* header : headers_.value(&band)) {
        if (ds)
            ds->setRecNo(rows.first());
        printBand(*header);
    }
    // This band's headers repeat on new pages only while its rows print; the list is cut back
    // afterwards.
    const qsizetype running = runningHeaders_.size();
    runningHeaders_ << headers_.value(&band);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (ds)
            ds->setRecNo(rows[i]);
        line_ = int(i) + 1;
        const int from = i == 0 ? 0 : firstChange(int(i - 1), int(i));
        for (int level = from; level < groups.size(); ++level)
            printBand(*groups[level]);
        if (band.newPageAfter && i > 0) {
            endPage();
            startPage();
        }
        printBand(band);
        for (const Band* detail : details_.value(&band))
            printDataBand(*detail);
        // Detail bands may move this data set and overwrite line_, so both are set again for the
        // group footers.
        if (ds)
            ds->setRecNo(rows[i]);
        line_ = int(i) + 1;
        // After the last row every level closes; otherwise only the levels from the first change,
        // innermost first.
        const int to = i + 1 == rows.size() ? 0 : firstChange(int(i), int(i + 1));
        for (int level = int(groups.size()) - 1; level >= to; --level)
            for (const Band* footer : groupFooters_.value(groups[level]))
                printBand(*footer);
    }
    runningHeaders_.resize(running);
    for (const Band* footer : footers_.value(&band))
        printBand(*footer);
}

// The rows a data band prints: all of its data set, or for a detail band
// those whose key equals its master's current row's; one row without data.
QVector<int> Engine::rowsOf(const Band& band) {
    // A band without a data set prints once, with row -1 and no data set moved.
    if (band.dataSet.isEmpty())
        return {-1};
    data::DataSet* ds = dataSet(band.dataSet, &band);
    if (!ds->isActive())
        fail(band, QStringLiteral("data set '%1' is not open").arg(band.dataSet));
    ds->fetchAll();
    const int count = ds->recordCount();
    QVector<int> rows;
    // A keyed detail takes only rows whose key equals, by data::sameValue, the master key on the
    // master's current row; a master on no row gives none.
    if (band.kind == BandKind::DetailData && !band.detailKey.isEmpty()) {
        const Band* master = bandNamed(band.master);
        data::DataSet* mds = master->dataSet.isEmpty() ? nullptr : dataSet(master->dataSet, master);
        const int masterColumn = mds ? mds->fieldIndex(band.masterKey) : -1;
        const int detailColumn = ds->fieldIndex(band.detailKey);
        if (masterColumn < 0)
            fail(band, QStringLiteral("the master has no field '%1'").arg(band.masterKey));
        if (detailColumn < 0)
            fail(band, QStringLiteral("data set '%1' has no field '%2'").arg(band.dataSet, band.detailKey));
        if (mds->recNo() < 0)
            return {};
        const QVariant key = mds->cell(mds->recNo(), masterColumn);
        for (int r = 0; r < count; ++r)
            if (data::sameValue(ds->cell(r, detailColumn), key))
                rows << r;
        return rows;
    }
    for (int r = 0; r < count; ++r)
        rows << r;
    return rows;
}

// Adds the current row of a data band to the totals that count it; the
// totals of a page footer only once the row's page is known.
void Engine::accumulate(const Band& dataBand, bool pageScope) {
    // Each aggregate bound to this band and this phase takes the row: COUNT counts it, and SUM
    // adds its expression evaluated on the current row, read as a number.
    for (auto& [node, a] : aggregates_) {
        if (a.source != &dataBand || (a.scope == BandKind::PageFooter) != pageScope)
            continue;
        ++a.count;
        if (node->name == QLatin1String("SUM")) {
            try {
                a.sum += valueToNumber(evaluateNode(*node->args[0], *this), node->args[0]->pos);
            } catch (const ExprError& e) {
                for (const ReportObject& o : a.owner->objects)
                    for (const Template* t : {&o.text, &o.value, &o.file})
                        for (const Template::Piece& p : t->pieces) {
                            // A structured binding is not captured by clang 14.
                            const Node* const total = node;
                            bool here = false;
                            visitNodes(p.expr.root, [&](const Node& n) { here = here || &n == total; });
                            if (here)
                                fail(o, e.message(), p.pos + e.pos() - 1);
                        }
                fail(*a.owner, e.message());
            }
        }
    }
}

// Only footers and group footers end a scope here; other totals run on to the end of the run,
// except page-footer totals, which endPage clears.
void Engine::resetAfter(const Band& band) {
    if (band.kind != BandKind::Footer && band.kind != BandKind::GroupFooter)
        return;
    for (auto& [node, a] : aggregates_)
        if (a.owner == &band)
            a.sum = a.count = 0;
}

// Throws with the definition's file name and the band's name, line and column; the object overload
// also passes a position inside the expression.
void Engine::fail(const Band& b, const QString& message) const {
    throw ReportError(def_.fileName, b.name, b.line, b.column, message);
}

void Engine::fail(const ReportObject& o, const QString& message, int exprPos) const {
    throw ReportError(def_.fileName, o.name, o.line, o.column, message, exprPos);
}

} // namespace zelt::report
