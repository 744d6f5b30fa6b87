#pragma once

#include "SearchFixture.h"

#include "lookup/Fr_ListSearch.h"
#include "platform/data/DataSetModel.h"

namespace zelt::test {

// The list searches on a company's data: rows are added with add(), and a
// column of the list is read as texts.
class ListSearchFixture : public SearchFixture {
protected:
    void add(const char* sql, const data::ParamList& params = {}) { seed->execute(u(sql), params); }

    static QStringList column(lookup::TFrListSearch& dialog, int c) {
        QStringList out;
        for (int r = 0; r < dialog.DSearch->rowCount(); ++r)
            out << dialog.DSearch->index(r, c).data().toString();
        return out;
    }
};

} // namespace zelt::test
