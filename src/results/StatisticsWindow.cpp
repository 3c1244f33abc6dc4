// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/StatisticsWindow.h"

#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "core/exam/Exam.h"
#include "core/exam/ExamRecord.h"
#include "core/exam/Status.h"
#include "core/exam/TextRules.h"
#include "core/exam/Translations.h"
#include "core/forecast/Calibration.h"
#include "core/forecast/Recall.h"
#include "core/memory/MemoryStats.h"
#include "core/memory/Session.h"
#include "core/run/Scoring.h"
#include "core/topics/Blueprint.h"
#include "core/topics/TopicStats.h"
#include "core/workspace/ExamForecast.h"
#include "results/CalibrationPanel.h"
#include "results/CsvFile.h"
#include "results/ForecastChart.h"
#include "results/StatisticsModel.h"
#include "widgets/Access.h"
#include "widgets/ControlTable.h"
#include "widgets/Platform.h"
#include "widgets/Twips.h"

namespace {

// One question with its choices, its answer and its explanation, as the
// statistics window shows it on a double-click.
class QuestionCard : public QDialog {
  public:
    // Shows the question text, each non-blank choice, the correct answer and the explanation as
    // plain-text, selectable labels in one column, with Close at the bottom; the card deletes
    // itself when closed.
    QuestionCard(const exam::ExamRecord& q, qint32 number, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("QuestionCard"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(StatisticsWindow::tr("Question %1").arg(number));
        resize(twips::px(7020), twips::px(5400));
        auto* layout = new QVBoxLayout(this);
        // Each call creates a named label through controls::make and adds it to the column in call
        // order, so the order of the calls below is the order shown.
        const auto add = [this, layout](const char* name, const QString& text) {
            QLabel* label = nullptr;
            controls::make(this, "StatisticsWindow", {{.member = &label, .name = name}});
            label->setText(text);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
            layout->addWidget(label);
            return label;
        };
        add("questionLabel", exam::text::toBoxText(q.trimmed(exam::ExamField::QText)));
        const QString letters = QStringLiteral("ABCDE");
        for (int i = 0; i < 5; ++i) {
            // Depends on ChoiceA to ChoiceE being five consecutive enum values, with i from 0 to 4
            // stepping through them.
            const auto field =
                static_cast<exam::ExamField>(static_cast<int>(exam::ExamField::ChoiceA) + i);
            const QString choice = exam::text::forDisplay(q.trimmed(field));
            // The letter comes from the field's position, so a blank choice B leaves a gap (A, C)
            // instead of relettering the choices after it.
            if (!choice.isEmpty()) {
                add("choiceLabel", letters[i] + QStringLiteral(") ") + choice);
            }
        }
        // The answer is the one scoring treats as correct, cleaned for display and trimmed.
        add("answerLabel", StatisticsWindow::tr("Answer: ") +
                               exam::text::forDisplay(run::scoring::correctAnswer(q)).trimmed());
        add("explanationLabel", exam::text::toBoxText(q.trimmed(exam::ExamField::Explanation)));
        layout->addStretch();
        QPushButton* close = nullptr;
        controls::make(this, "StatisticsWindow",
                       {{.member = &close,
                         .name = "closeButton",
                         .caption = QT_TRANSLATE_NOOP("StatisticsWindow", "Close"),
                         .font = controls::windowFont()}});
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        layout->addWidget(close, 0, Qt::AlignRight);
        // As the default button, Close answers Enter anywhere in the card.
        close->setDefault(true);
        a11y::prepareWindow(this);
    }
};

}  // namespace

// Builds every control, the model, the layouts, the tabs and the connections, but loads no data;
// load() fills the table, topics and forecast afterwards. The window deletes itself when closed,
// and exam and memory must outlive it.
StatisticsWindow::StatisticsWindow(const exam::Exam& exam, memory::Session& memory,
                                   Platform& platform, QWidget* parent,
                                   std::vector<exam::TopicPath> topics,
                                   std::vector<topics::Rule> rules)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      exam_(exam),
      memory_(memory),
      platform_(platform),
      topics_(std::move(topics)),
      rules_(std::move(rules)) {
    setObjectName(QStringLiteral("StatisticsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    // Whole on a 1024×768 screen, with room for a title bar and a panel.
    resize(twips::px(14700), twips::px(10200));

    // The layouts below place them.
    controls::make(
        this, "StatisticsWindow",
        {
            {.member = &showLabel_,
             .name = "showLabel",
             .caption = QT_TRANSLATE_NOOP("StatisticsWindow", "S&how:")},
            {.member = &filterBox_, .name = "filterBox"},
            {.member = &topicLabel_,
             .name = "topicLabel",
             .caption = QT_TRANSLATE_NOOP("StatisticsWindow", "To&pic:")},
            {.member = &topicBox_, .name = "topicBox"},
            {.member = &table_, .name = "questionTable"},
            // Beside the table: the forecast, and how good it has been.
            {.member = &forecastChart_, .name = "forecastChart"},
            {.member = &calibrationLabel_, .name = "calibrationLabel"},
            {.member = &summaryLabel_, .name = "summaryLabel"},
            {.member = &exportButton_,
             .name = "exportButton",
             .caption = QT_TRANSLATE_NOOP("StatisticsWindow", "&Export..."),
             .tip = QT_TRANSLATE_NOOP("StatisticsWindow", "Save this table as a CSV file")},
            {.member = &forgetButton_,
             .name = "forgetButton",
             .caption = QT_TRANSLATE_NOOP("StatisticsWindow", "&Forget"),
             .tip =
                 QT_TRANSLATE_NOOP("StatisticsWindow",
                                   "Forget what you got right and wrong in this exam's questions")},
            {.member = &closeButton_,
             .name = "closeButton",
             .caption = QT_TRANSLATE_NOOP("StatisticsWindow", "&Close"),
             .tip = QT_TRANSLATE_NOOP("StatisticsWindow", "Close this window")},
        });
    // The item order must match StatisticsModel::Filter, since the index is cast straight to that
    // enum when the box changes.
    filterBox_->addItems({tr("All questions"), tr("Never seen"), tr("Missed last time"),
                          tr("Due now"), tr("Mastered")});
    showLabel_->setBuddy(filterBox_);
    topicLabel_->setBuddy(topicBox_);
    topicBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    // The window owns the model as its QObject parent.
    model_ = new StatisticsModel(this);
    table_->setModel(model_);
    table_->setAccessibleName(tr("Questions"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    // Tab leaves the table for the buttons; the arrow keys move within it.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    // Fixed row heights: the view never measures 32768 rows.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->setSortingEnabled(true);
    // The model already starts sorted by Number ascending, so this sets the header's sort
    // indicator and the model's sort returns early on both calls.
    table_->sortByColumn(StatisticsModel::Number, Qt::AscendingOrder);
    // The text takes what the counts and the times leave; a time column fits
    // the longest time this locale writes.
    const QFontMetrics metrics = table_->fontMetrics();
    // A date and time with two digits in each field give the longest short-format text this locale
    // writes, so every real time fits the column.
    const QString longestTime =
        QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
    // The 24 pixels are padding for the cell margins.
    const int timeWidth = metrics.horizontalAdvance(longestTime) + 24;
    // Widths are indexed by StatisticsModel::Column; Text's 0 is skipped, since that column
    // stretches instead.
    const int widths[] = {75, 0, 60, 60, 70, timeWidth, timeWidth, 70, 160};
    for (int c = 0; c < StatisticsModel::ColumnCount; ++c) {
        if (c != StatisticsModel::Text) table_->setColumnWidth(c, widths[c]);
    }
    table_->horizontalHeader()->setSectionResizeMode(StatisticsModel::Text, QHeaderView::Stretch);
    // An exam without topics leaves the text the Topic column's room.
    table_->setColumnHidden(StatisticsModel::Topic,
                            std::none_of(topics_.begin(), topics_.end(),
                                         [](const exam::TopicPath& t) { return !t.isEmpty(); }));

    summaryLabel_->setTextFormat(Qt::PlainText);
    summaryLabel_->setWordWrap(true);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(showLabel_);
    filterRow->addWidget(filterBox_);
    filterRow->addSpacing(12);
    filterRow->addWidget(topicLabel_);
    filterRow->addWidget(topicBox_);
    filterRow->addStretch();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(summaryLabel_, 1);
    buttonRow->addWidget(exportButton_);
    buttonRow->addWidget(forgetButton_);
    buttonRow->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    // The table across the window, so that every column shows; below it the
    // forecast, and beside that how good it has been.
    calibrationLabel_->setTextFormat(Qt::PlainText);
    calibrationLabel_->setWordWrap(true);
    calibrationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The forecast of single questions shares the chart's place, a tab each.
    calibrationPanel_ = new CalibrationPanel(this);
    auto* forecastTabs = forecastTabs_ = new QTabWidget(this);
    forecastTabs->setObjectName(QStringLiteral("forecastTabs"));
    // How far off the forecasts of whole runs were stands beside their chart,
    // narrow, so that the chart's legend has room.
    auto* forecastPage = new QWidget(this);
    forecastPage->setObjectName(QStringLiteral("forecastPage"));
    auto* forecastRow = new QHBoxLayout(forecastPage);
    forecastRow->setContentsMargins(0, 0, 0, 0);
    forecastRow->addWidget(forecastChart_, 3);
    forecastRow->addWidget(calibrationLabel_, 1);
    forecastTabs->addTab(forecastPage, tr("Fo&recast"));
    forecastTabs->addTab(calibrationPanel_, tr("C&alibration"));
    // The seven columns must match the seven cells that showTopicTable writes for each row.
    topicTable_ = new QTableWidget(0, 7, this);
    topicTable_->setObjectName(QStringLiteral("topicTable"));
    topicTable_->setHorizontalHeaderLabels({tr("Topic"), tr("Questions"), tr("Seen"),
                                            tr("Mean Recall %"), tr("Due"), tr("Expected Lost"),
                                            tr("At Least Met %")});
    topicTable_->setAccessibleName(tr("Topics"));
    topicTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    topicTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    topicTable_->setTabKeyNavigation(false);
    topicTable_->verticalHeader()->hide();
    // The counts as wide as their headings, whatever the language; the topic
    // names take the rest.
    topicTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 0 holds the topic names; every other column stays at its content width.
    topicTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    forecastTabs->addTab(topicTable_, tr("&Topics"));
    forecastTabs->tabBar()->setObjectName(QStringLiteral("forecastTabBar"));
    forecastTabs->tabBar()->setAccessibleName(tr("Forecast, calibration or topics"));
    // The tabs' access keys choose them; Tab passes over them to what they
    // hold.
    forecastTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The table keeps six questions in sight whatever the part below needs.
    table_->setMinimumHeight(table_->horizontalHeader()->sizeHint().height() +
                             6 * table_->verticalHeader()->defaultSectionSize() +
                             2 * table_->frameWidth());
    layout->addWidget(table_, 1);
    layout->addWidget(forecastTabs, 1);
    layout->addLayout(buttonRow);

    // The calibration panel is counted only when its tab is opened, not on every load.
    connect(forecastTabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (forecastTabs_->widget(index) == calibrationPanel_) showCalibration();
    });
    connect(filterBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_->setFilter(static_cast<StatisticsModel::Filter>(index)); });
    // activated fires only on a user's choice, not on setCurrentIndex, so showTopics calls
    // chooseTopic itself after refilling the box.
    connect(topicBox_, &QComboBox::activated, this, &StatisticsWindow::chooseTopic);
    // activated comes from a double-click or Enter, depending on the platform; the model row turns
    // into a card through showQuestion.
    connect(table_, &QTableView::activated, this,
            [this](const QModelIndex& index) { showQuestion(index.row()); });
    connect(exportButton_, &QPushButton::clicked, this, &StatisticsWindow::exportTable);
    connect(forgetButton_, &QPushButton::clicked, this, &StatisticsWindow::forgetExam);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    a11y::prepareWindow(this);
    // Tab goes from the table to what the tab shown holds, as the eye does.
    QWidget* const chain[] = {
        table_, forecastChart_, calibrationPanel_->binTable(), topicTable_, exportButton_,
    };
    // Each pair links one widget to the next, giving table, chart, calibration bins, topic table,
    // then Export.
    for (std::size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
    centreOnScreen(this);
}

// Reads the question memory, builds the per-question stats, fills the topic box, the table and the
// summary, then the forecast. It runs again after a Forget. When recall fails, the stats are still
// built from what perQuestion holds, but Export and Forget are disabled and no forecast is drawn.
void StatisticsWindow::load() {
    setWindowTitle(tr("Question Statistics - ") + exam_.header().name);
    std::vector<std::optional<memory::QuestionMemory>> perQuestion;
    const exam::Status status = memory_.recall(exam_, perQuestion);
    hasMemory_ = status.ok();
    const std::vector<double>& guess = memory_.guessesOf(exam_);
    memory::Stats stats =
        memory::makeStats(exam_, perQuestion, platform_.nowMs(), memory_.scheduler(), guess);
    for (memory::StatsRow& row : stats.rows) {
        // Question numbers start at 1; rows numbered past the topics list keep whatever topic
        // makeStats gave them.
        const auto q = static_cast<std::size_t>(row.number - 1);
        if (q < topics_.size()) row.topic = topics_[q].fileForm();
    }
    // showTopics must run before setRows, because setRows moves stats.rows away.
    showTopics(stats.rows);
    model_->setRows(std::move(stats.rows));
    if (hasMemory_) {
        summaryLabel_->setText(memory::summaryLine(stats.summary));
    } else {
        summaryLabel_->setText(tr("No question memory. %1").arg(status.message()));
    }
    exportButton_->setEnabled(hasMemory_);
    forgetButton_->setEnabled(hasMemory_);
    showForecast(perQuestion, guess);
}

void StatisticsWindow::showTopics(const std::vector<memory::StatsRow>& rows) {
    const std::vector<topics::TopicStatsRow> stats = topics::topicStats(rows, topics_);
    // The chosen topic is remembered by its file form, so a reload keeps it if it still exists; if
    // not, the box falls back to All topics, whose empty path shows every question.
    const QString chosen = topicBox_->currentData().toString();
    topicBox_->clear();
    topicBox_->addItem(tr("All topics"), QString());
    for (const topics::TopicStatsRow& t : stats)
        topicBox_->addItem(t.node.shown(), t.node.fileForm());
    const int kept = topicBox_->findData(chosen);
    topicBox_->setCurrentIndex(kept < 0 ? 0 : kept);
    topicBox_->setEnabled(!stats.empty());
    topicLabel_->setEnabled(!stats.empty());
    chooseTopic(topicBox_->currentIndex());

    // Kept so that showTopicTable can pair each topic with its readiness entry by index.
    topicStats_ = stats;
}

void StatisticsWindow::showTopicTable(const std::vector<forecast::TopicReadiness>& readiness) {
    // Readiness is used only when it has one entry per topic; without memory it is empty, so the
    // forecast columns stay blank and the topics keep their order.
    const bool isReady = readiness.size() == topicStats_.size();
    std::vector<std::size_t> order(topicStats_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (isReady) {
        // Topics with the most expected loss come first; the sort is stable, so ties keep
        // topicStats order.
        std::stable_sort(order.begin(), order.end(), [&readiness](std::size_t a, std::size_t b) {
            return readiness[a].lost > readiness[b].lost;
        });
    }
    const QLocale locale = exam::numberLocale();
    topicTable_->setRowCount(static_cast<int>(order.size()));
    for (int r = 0; r < static_cast<int>(order.size()); ++r) {
        const std::size_t i = order[static_cast<std::size_t>(r)];
        const topics::TopicStatsRow& t = topicStats_[i];
        // The at-least chance may be absent even when readiness is present, in which case its cell
        // stays blank.
        const std::optional<double> atLeast =
            isReady ? readiness[i].atLeastChance : std::optional<double>();
        const QString cells[] = {
            t.node.shown(),
            QString::number(t.questions),
            QString::number(t.seen),
            t.meanRecall ? locale.toString(*t.meanRecall * 100.0, 'f', 0) : QString(),
            QString::number(t.due),
            isReady ? locale.toString(readiness[i].lost, 'f', 2) : QString(),
            atLeast ? locale.toString(*atLeast * 100.0, 'f', 0) : QString(),
        };
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c) {
            // The table takes ownership of each item, and setItem deletes any item already in that
            // cell.
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            topicTable_->setItem(r, c, item);
        }
    }
}

void StatisticsWindow::chooseTopic(int index) {
    // The item data is the topic's file form; All topics carries an empty string, which parses to
    // the empty path that shows every question.
    model_->setTopicFilter(exam::TopicPath::fromFileForm(topicBox_->itemData(index).toString()));
}

void StatisticsWindow::showForecast(
    const std::vector<std::optional<memory::QuestionMemory>>& perQuestion,
    const std::vector<double>& guess) {
    const QString name = exam_.header().name;
    const qint64 now = platform_.nowMs();
    std::vector<forecast::DayForecast> days;
    std::vector<forecast::TopicReadiness> readiness;
    if (hasMemory_) {
        std::optional<QDate> date;
        QTime time;
        // examDate can leave date empty, which the next lines treat as having no exam date.
        memory_.examDate(name, date);
        memory_.examTime(name, time);
        // Without an exam date, today is now and a later day its start.
        if (!date) time = QTime(0, 0);
        const QDate today = QDateTime::fromMSecsSinceEpoch(now).date();
        // The run the blueprint draws, when one is in force.
        const std::vector<topics::Part> parts = topics::partsOf(rules_, topics_);
        const qint32 questions =
            parts.empty() ? workspace::questionsPerRun(exam_) : topics::questionsPerRun(parts);
        const forecast::RecallOn recallOn =
            forecast::recallOn(perQuestion, guess, now, time, memory_.scheduler());
        // The chart covers the days that chartDays picks from today to the exam date, scored
        // against the exam's pass mark and blueprint parts.
        days = forecast::forecastDays(forecast::chartDays(today, date), recallOn, questions,
                                      exam_.header().pass, parts);
        std::vector<double> right;
        // recallOn fills right with each question's chance of being right on the forecast day,
        // which topicReadiness then sums per topic.
        recallOn(forecast::forecastDay(today, date), right);
        readiness = forecast::topicReadiness(right, topics_, parts, questions);
    }
    showTopicTable(readiness);
    forecastChart_->showDays(days,
                             exam::text::numericValue(exam::text::trimRight(exam_.header().pass)));
    QString calibration;
    std::vector<memory::KeptForecast> kept;
    // The calibration text stays empty, and its label hidden, when there is no memory, the kept
    // forecasts cannot be read, or calibrationOf returns nothing.
    if (hasMemory_ && memory_.keptForecasts(name, kept).ok()) {
        if (const auto c = forecast::calibrationOf(kept)) {
            calibration = forecast::calibrationLines(*c).join(u'\n');
        }
    }
    calibrationLabel_->setText(calibration);
    calibrationLabel_->setVisible(!calibration.isEmpty());
    // Marks the calibration stale; it is recounted now only if its tab is showing, and otherwise
    // on the next switch to it.
    isCalibrationCurrent_ = false;
    if (forecastTabs_->currentWidget() == calibrationPanel_) showCalibration();
}

void StatisticsWindow::showCalibration() {
    // Stops repeated switches to the tab from recounting the same predictions.
    if (isCalibrationCurrent_) return;
    isCalibrationCurrent_ = true;
    // A million predictions are counted as they are read, never kept.
    forecast::ReliabilityCount count;
    if (hasMemory_) {
        memory_.eachScoredPrediction(exam_.header().name,
                                     [&count](const memory::ScoredPrediction& p) { count.add(p); });
    }
    calibrationPanel_->showReliability(count.result());
}

void StatisticsWindow::showQuestion(int viewRow) {
    // Rows outside the current view are ignored, and so are question numbers past the exam's
    // questions.
    if (viewRow < 0 || viewRow >= model_->rowCount()) return;
    const memory::StatsRow& row = model_->rowAt(viewRow);
    const auto index = static_cast<std::size_t>(row.number - 1);
    if (index >= exam_.questions.size()) return;
    auto* card = new QuestionCard(exam_.questions[index], row.number, this);
    // Application-modal: the rest of the program waits until the card closes, and the card deletes
    // itself when it does.
    card->setWindowModality(Qt::ApplicationModal);
    card->show();
}

void StatisticsWindow::exportTable() {
    // No path means the user cancelled the file dialog.
    const std::optional<QString> path = chooseCsvFile(platform_, this);
    if (!path) return;
    // Exports only the rows shown, in the order shown, so the filter, topic and sort all apply to
    // the file.
    const exam::Status status = memory::exportStatsCsv(*path, model_->shownRows());
    if (!status.ok()) {
        platform_.message(this, status.message(), exam::store::kFileErrorTitle,
                          Platform::Buttons::OK);
    }
}

void StatisticsWindow::forgetExam() {
    // Anything but Yes leaves the memory untouched.
    if (platform_.message(this,
                          tr("Forget what you got right and wrong in every question of this "
                             "exam?\nThe same questions in other exams are forgotten too."),
                          tr("Forget"), Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        return;
    }
    // A failed forget is reported, and the window still reloads to show whatever the memory now
    // holds.
    if (const exam::Status status = memory_.forget(exam_); !status.ok()) {
        platform_.message(this, status.message(), tr("Forget"), Platform::Buttons::OK);
    }
    load();
}
