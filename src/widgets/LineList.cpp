// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/LineList.h"

// A model reset rather than row insertions: views drop every row they knew, so the new count and
// function replace the old ones in one step, whatever their sizes.
void LineListModel::setLines(int count, LineOf lineOf) {
    beginResetModel();
    count_ = count;
    lineOf_ = std::move(lineOf);
    endResetModel();
}

int LineListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : count_;
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    // Rows at or past count_ are refused before lineOf_ is called, so lineOf_ only ever sees rows
    // 0 to count_-1.
    if (!index.isValid() || index.row() >= count_) return {};
    // Screen readers get the same text as the painted line.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return lineOf_(index.row());
    return {};
}

LineList::LineList(QWidget* parent) : QListView(parent), model_(new LineListModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line has the same height, so the list never measures them all.
    setUniformItemSizes(true);
}

void LineList::setLines(int count, LineListModel::LineOf lineOf) {
    model_->setLines(count, std::move(lineOf));
}

int LineList::count() const { return model_->rowCount(); }

// This goes through data() with the display role, so the line is built on demand like a painted
// one. An out-of-range row gives an invalid index and an empty string.
QString LineList::line(int row) const { return model_->index(row).data().toString(); }

int LineList::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void LineList::setCurrentRow(int row) { setCurrentIndex(model_->index(row)); }

QRect LineList::lineRect(int row) const { return visualRect(model_->index(row)); }
