// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <functional>

// A list box of many one-line texts that builds each line only when it is
// asked for: when it is painted, read by a screen reader or by code. Opening
// a list of a hundred thousand results then costs no more than a short one.
class LineListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using LineOf = std::function<QString(int row)>;

    using QAbstractListModel::QAbstractListModel;

    // Replaces the lines: `count` of them, line `row` given by lineOf(row).
    void setLines(int count, LineOf lineOf);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    int count_ = 0;
    LineOf lineOf_;
};

// The list box itself, with the few calls the windows make of a list.
class LineList : public QListView {
    Q_OBJECT
  public:
    explicit LineList(QWidget* parent = nullptr);

    void setLines(int count, LineListModel::LineOf lineOf);

    int count() const;
    QString line(int row) const;
    // The selected line; -1 for none.
    int currentRow() const;
    void setCurrentRow(int row);
    // Where line `row` shows, in the coordinates of the viewport.
    QRect lineRect(int row) const;

  private:
    LineListModel* model_;
};
