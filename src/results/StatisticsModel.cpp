// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/StatisticsModel.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

#include "core/exam/Translations.h"
#include "core/memory/Fsrs.h"

namespace {

// Right of seen, for sorting: never asked sorts below 0 %.
double rightShare(const memory::StatsRow& row) {
    // Seen 4 with 1 missed gives (4 - 1) / 4 = 0.75; a question never asked, or asked with seen 0,
    // gives -1 so it sorts below every real share.
    return row.asked && row.seen > 0 ? double(row.seen - row.missed) / row.seen : -1.0;
}

// A count, for sorting: never asked sorts below 0.
qint32 counted(const memory::StatsRow& row, qint32 count) { return row.asked ? count : -1; }

// Due now sorts first, never asked last.
qint64 dueOrder(const memory::StatsRow& row) {
    // In ascending order a question never asked (max) sorts after every due time, and one due now
    // (min) sorts before every due time; the rest sort by their due time in milliseconds.
    if (!row.asked) return std::numeric_limits<qint64>::max();
    return row.dueNow ? std::numeric_limits<qint64>::min() : row.dueMs;
}

QString localTime(qint64 ms) {
    // Epoch milliseconds become local time in the locale's short date-time format, the same format
    // the window measures when sizing its time columns.
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime(),
                              QLocale::ShortFormat);
}

}  // namespace

StatisticsModel::StatisticsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Rows are taken by value and moved in; each row's topic is parsed once into topics_, which stays
// parallel to rows_ by index. rebuild then applies the current filter, topic filter and sort, so a
// new set of rows keeps the view's choices. The reset brackets tell views that every earlier index
// is gone.
void StatisticsModel::setRows(std::vector<memory::StatsRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    topics_.clear();
    topics_.reserve(rows_.size());
    for (const memory::StatsRow& r : rows_)
        topics_.push_back(exam::TopicPath::fromFileForm(r.topic));
    rebuild();
    endResetModel();
}

void StatisticsModel::setFilter(Filter filter) {
    // Changing the filter can change the row count, so views get a full reset instead of a layout
    // change.
    beginResetModel();
    filter_ = filter;
    rebuild();
    endResetModel();
}

void StatisticsModel::setTopicFilter(const exam::TopicPath& node) {
    // The node is kept and reapplied by every later rebuild, including the one that setRows runs.
    beginResetModel();
    topicFilter_ = node;
    rebuild();
    endResetModel();
}

const memory::StatsRow& StatisticsModel::rowAt(int viewRow) const {
    // No bounds check: viewRow must lie in 0..rowCount()-1, and the reference lasts only until the
    // next setRows.
    return rows_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(viewRow)])];
}

std::vector<memory::StatsRow> StatisticsModel::shownRows() const {
    // A copy, so the caller keeps the rows after the model is reset or changes its filter or sort.
    std::vector<memory::StatsRow> shown;
    shown.reserve(shown_.size());
    for (int i : shown_) shown.push_back(rows_[static_cast<std::size_t>(i)]);
    return shown;
}

bool StatisticsModel::passes(const memory::StatsRow& row) const {
    switch (filter_) {
        case Filter::All:
            return true;
        case Filter::NeverSeen:
            // Except under All and NeverSeen, rows never asked fail every filter, because each of
            // the other tests first requires row.asked.
            return !row.asked;
        case Filter::MissedLastTime:
            return row.asked && !row.lastRight;
        case Filter::DueNow:
            return row.asked && row.dueNow;
        case Filter::Mastered:
            return row.asked && row.mastered;
    }
    // Reached only by a value cast to Filter from outside the enum's five members, which then
    // shows every row.
    return true;
}

void StatisticsModel::rebuild() {
    // shown_ keeps the indices of rows that pass both filters, in rows_ order; for example, with
    // five rows where only rows 1 and 3 pass, shown_ is {1, 3} before sorting.
    shown_.clear();
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (passes(rows_[at]) && topics_[at].isUnder(topicFilter_)) shown_.push_back(i);
    }
    // Sorting the shown rows again keeps the order the user chose.
    const auto column = sortColumn_;
    const auto less = [this, column](int a, int b) {
        const memory::StatsRow& x = rows_[static_cast<std::size_t>(a)];
        const memory::StatsRow& y = rows_[static_cast<std::size_t>(b)];
        switch (column) {
            case Text:
                // A case-insensitive compare, so "apple" and "Apple" count as equal and keep their
                // exam order.
                return x.text.compare(y.text, Qt::CaseInsensitive) < 0;
            case Seen:
                return counted(x, x.seen) < counted(y, y.seen);
            case Missed:
                return counted(x, x.missed) < counted(y, y.missed);
            case Percent:
                return rightShare(x) < rightShare(y);
            case LastSeen:
                // Never asked counts as -1, below any real epoch time.
                return (x.asked ? x.lastMs : -1) < (y.asked ? y.lastMs : -1);
            case Due:
                return dueOrder(x) < dueOrder(y);
            case Recall:
                return (x.asked ? x.recall : -1.0) < (y.asked ? y.recall : -1.0);
            case Topic:
                // Uses TopicPath's own ordering on the parsed paths, not on the file-form strings.
                return topics_[static_cast<std::size_t>(a)] < topics_[static_cast<std::size_t>(b)];
            default:
                // Number, and any column outside the enum, sort by question number.
                return x.number < y.number;
        }
    };
    // Equal rows keep the exam's order, whichever way the column runs.
    if (sortOrder_ == Qt::AscendingOrder) {
        std::stable_sort(shown_.begin(), shown_.end(), less);
    } else {
        // Descending swaps the arguments instead of reversing the sorted result; reversing would
        // also flip the order of equal rows.
        std::stable_sort(shown_.begin(), shown_.end(),
                         [&less](int a, int b) { return less(b, a); });
    }
}

void StatisticsModel::sort(int column, Qt::SortOrder order) {
    // The rows stay sorted by the current column through every change, so
    // asking for it again has nothing to do; QTableView::sortByColumn asks
    // twice, once through the header's indicator and once itself.
    if (column == sortColumn_ && order == sortOrder_) return;
    // Sorting changes neither the row count nor which rows are shown, only their order, so a
    // layout change is announced instead of a reset.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    sortColumn_ = column;
    sortOrder_ = order;
    rebuild();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int StatisticsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invalid root has rows.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int StatisticsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StatisticsModel::data(const QModelIndex& index, int role) const {
    // Rows past the end return an empty value instead of indexing past shown_.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const memory::StatsRow& row = rowAt(index.row());
    if (role == Qt::TextAlignmentRole) {
        // Text and Topic read left to right; the counts, percentages and times line up on the
        // right.
        return index.column() == Text || index.column() == Topic
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case Number:
            return row.number;
        case Text:
            return row.text;
        case Topic:
            // Topic is read through shown_ because topics_ is indexed like rows_, not like view
            // rows.
            return topics_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(index.row())])]
                .shown();
        default:
            break;
    }
    // A question never asked has nothing more to show.
    if (!row.asked) return QString();
    const QLocale locale = exam::numberLocale();
    switch (index.column()) {
        case Seen:
            return row.seen;
        case Missed:
            return row.missed;
        case Percent:
            // A share of 0.75 shows as 75.00, written with the number locale's decimal sign.
            return locale.toString(rightShare(row) * 100.0, 'f', 2);
        case LastSeen:
            return localTime(row.lastMs);
        case Due:
            return row.dueNow ? tr("now") : localTime(row.dueMs);
        case Recall:
            // A recall of 0.834 shows as 83, with no decimals.
            return locale.toString(row.recall * 100.0, 'f', 0);
        default:
            return {};
    }
}

QVariant StatisticsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and roles other than display fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case Number:
            return tr("Question");
        case Text:
            return tr("Text");
        case Seen:
            return tr("Seen");
        case Missed:
            return tr("Missed");
        case Percent:
            return tr("% Right");
        case LastSeen:
            return tr("Last Seen");
        case Due:
            return tr("Next Due");
        case Recall:
            return tr("Recall %");
        case Topic:
            return tr("Topic");
        default:
            return {};
    }
}
