// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "core/exam/TopicPath.h"
#include "core/forecast/TopicReadiness.h"
#include "core/memory/Fsrs.h"
#include "core/topics/TopicStats.h"
#include "core/topics/TopicsFile.h"

class CalibrationPanel;
class ForecastChart;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class StatisticsModel;

namespace exam {
struct Exam;
}
class Platform;

namespace memory {
class Session;
struct StatsRow;
}  // namespace memory

// What the question memory knows of the loaded exam, question by question:
// a sortable table with a filter and a summary line, and the same per topic. From here the user
// sees a question with its answer, exports the table as CSV, or forgets the exam's questions.
class StatisticsWindow : public QDialog {
    Q_OBJECT
  public:
    // `topics` holds each question's topic, indexed as the exam's questions;
    // `rules` the blueprint's lines, which the forecast follows when they are
    // in force.
    StatisticsWindow(const exam::Exam& exam, memory::Session& memory, Platform& platform,
                     QWidget* parent = nullptr, std::vector<exam::TopicPath> topics = {},
                     std::vector<topics::Rule> rules = {});

    // Reads the memory of the exam's questions into the table; a memory that
    // cannot be read leaves the table without memory and says so.
    void load();

    void showQuestion(int viewRow);
    // Works out and shows how the kept forecasts of single questions came
    // true: when the Calibration tab is first shown after a load, as a
    // million of them take longer than the window may wait to open.
    void showCalibration();
    void exportTable();
    void forgetExam();

  private:
    // Fills the topic filter from the shown rows' statistics, keeping the node
    // chosen where it is still there, and keeps them for the per-topic table.
    void showTopics(const std::vector<memory::StatsRow>& rows);
    // Fills the per-topic table: a row per node, the one expected to lose the
    // most questions on the exam's day first. Without `readiness` (no memory
    // to read) the nodes stay in the tree's order and lose nothing shown.
    void showTopicTable(const std::vector<forecast::TopicReadiness>& readiness);
    void chooseTopic(int index);

    const exam::Exam& exam_;
    memory::Session& memory_;
    Platform& platform_;
    const std::vector<exam::TopicPath> topics_;
    const std::vector<topics::Rule> rules_;
    std::vector<topics::TopicStatsRow> topicStats_;  // of the last load
    bool hasMemory_ = false;

    QLabel* showLabel_ = nullptr;
    QComboBox* filterBox_ = nullptr;
    QLabel* topicLabel_ = nullptr;
    QComboBox* topicBox_ = nullptr;       // all topics, or one node and its children
    QTableWidget* topicTable_ = nullptr;  // a row per topic node
    QTableView* table_ = nullptr;
    StatisticsModel* model_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* forgetButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    ForecastChart* forecastChart_ = nullptr;
    QLabel* calibrationLabel_ = nullptr;
    CalibrationPanel* calibrationPanel_ = nullptr;
    QTabWidget* forecastTabs_ = nullptr;
    bool isCalibrationCurrent_ = false;  // shown since the last load

    // The forecast chart over the days up to the exam, and how close the
    // forecasts kept at the start of runs came, run by run and question by
    // question.
    void showForecast(const std::vector<std::optional<memory::QuestionMemory>>& perQuestion,
                      const std::vector<double>& guess);
};
