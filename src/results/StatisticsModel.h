// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/memory/MemoryStats.h"

// The question statistics as a table: one row per question, worked out from
// the rows only when a view asks, so that a large exam costs one row struct
// per question and no item per cell. Sorting and filtering reorder a list of
// row numbers; the rows themselves never move.
class StatisticsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Number, Text, Seen, Missed, Percent, LastSeen, Due, Recall, Topic, ColumnCount };
    enum class Filter { All, NeverSeen, MissedLastTime, DueNow, Mastered };

    explicit StatisticsModel(QObject* parent = nullptr);

    void setRows(std::vector<memory::StatsRow> rows);
    void setFilter(Filter filter);
    // Shows only the questions at `node` or under it; the empty node shows
    // every question, those without a topic too.
    void setTopicFilter(const exam::TopicPath& node);
    // The stats row shown at a view row.
    const memory::StatsRow& rowAt(int viewRow) const;
    // The rows shown, in the order shown.
    std::vector<memory::StatsRow> shownRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    void rebuild();
    bool passes(const memory::StatsRow& row) const;

    std::vector<memory::StatsRow> rows_;
    std::vector<exam::TopicPath> topics_;  // each row's topic, read once
    exam::TopicPath topicFilter_;
    std::vector<int> shown_;  // indices into rows_
    Filter filter_ = Filter::All;
    int sortColumn_ = Number;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
