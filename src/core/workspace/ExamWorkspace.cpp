// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/workspace/ExamWorkspace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <utility>

#include "core/forecast/Recall.h"
#include "core/history/HistoryFile.h"
#include "core/interchange/Import.h"
#include "core/memory/Guessing.h"
#include "core/memory/PracticeDraw.h"
#include "core/memory/QuestionKey.h"
#include "core/run/Draw.h"
#include "core/topics/Blueprint.h"
#include "core/topics/BlueprintRun.h"
#include "core/topics/TopicsBeside.h"
#include "core/topics/TopicsMessages.h"

namespace workspace {

// An import waiting for its properties to be saved. The properties window
// works on a copy of the exam in a folder of its own; the exam itself is
// written once, whole, after the save.
struct ExamWorkspace::PendingImport {
    QString source;
    QString target;
    interchange::Imported imported;
    QTemporaryDir staging;
    exam::Exam staged;  // the staged copy the properties window works on
};

namespace {

// The workspace's own texts, for translation.
struct WorkspaceTexts {
    Q_DECLARE_TR_FUNCTIONS(ExamWorkspace)
};

// A kept run is found by its exam's path with every link and dot resolved;
// empty for a file that is not there.
QString canonicalPath(const exam::Exam& exam) { return QFileInfo(exam.file).canonicalFilePath(); }

}  // namespace

ExamWorkspace::ExamWorkspace(QString memoryPath)
    : memory_(memoryPath),
      keeper_(memoryPath),
      fits_(std::make_unique<FitWorker>(std::move(memoryPath))) {
    // Weights put in force in the background are read on this thread before
    // anyone else hears of them.
    QObject::connect(fits_.get(), &FitWorker::taskDone, fits_.get(), [this](const FitDone& done) {
        if (done.isWeightsChanged) memory_.reloadWeights();
    });
}

ExamWorkspace::~ExamWorkspace() = default;

bool ExamWorkspace::hasExam() const { return exam_ && !exam_->header().name.isEmpty(); }

LoadResult ExamWorkspace::load(const QString& path) {
    if (path.trimmed().isEmpty()) return {LoadResult::Step::NoFileChosen, {}};
    // A refused file leaves the loaded exam as it was.
    exam::Exam loaded;
    const exam::Status s = exam::store::load(path, loaded);
    if (!s.ok()) return {LoadResult::Step::Refused, s};
    open(std::move(loaded));
    LoadResult result;
    result.topicsMessage = takeTopicsMessage().value_or(QString());
    return result;
}

void ExamWorkspace::open(exam::Exam exam) {
    if (exam_) {
        *exam_ = std::move(exam);
    } else {
        exam_.emplace(std::move(exam));
    }
    readTopics();
}

void ExamWorkspace::readTopics() {
    const QString path = topics::topicsPathOf(exam_->file);
    topics::ReadResult read = exam_->file.isEmpty() ? topics::ReadResult{} : topics::read(path);
    topicsRead_ = read.step;
    rules_.clear();
    // Assigned, not replaced: an editing session may hold on to the list.
    topics_.assign(exam_->questions.size(), exam::TopicPath());
    if (const QString problem = topics::readProblem(read, path); !problem.isEmpty()) {
        topicsMessages_ << problem;
    }
    // A damaged file gives what its other lines hold.
    if (read.step != topics::ReadResult::Step::Read &&
        read.step != topics::ReadResult::Step::Damaged) {
        return;
    }
    rules_ = std::move(read.file.rules);
    if (read.file.entries.empty()) return;
    topics::Matched matched = topics::match(read.file, memory_.keysOf(*exam_));
    topics_ = std::move(matched.perQuestion);
    if (matched.lost > 0) topicsMessages_ << topics::lostTopics(matched.lost);
}

std::optional<QString> ExamWorkspace::takeTopicsMessage() {
    if (topicsMessages_.isEmpty()) return std::nullopt;
    const QString told = topicsMessages_.join(QStringLiteral("\n\n"));
    topicsMessages_.clear();
    return told;
}

exam::Status ExamWorkspace::writeTopics(const QString& examPath,
                                        const std::vector<memory::Key>& keys,
                                        const std::vector<exam::TopicPath>& perQuestion,
                                        const std::vector<topics::Rule>& rules, bool keepUnread) {
    const QString path = topics::topicsPathOf(examPath);
    // A file that could not be read stays as it is until the user saves.
    if (keepUnread) {
        topics::ReadResult::Step there = topicsRead_;
        if (there != topics::ReadResult::Step::Unreadable && QFileInfo::exists(path)) {
            there = topics::read(path).step;
        }
        if (there == topics::ReadResult::Step::Unreadable) {
            topicsMessages_ << topics::keptAsItWas(there, path);
            return {};
        }
    }
    topics::Beside beside = topics::Beside::Written;
    topics::DamagedCopy copy;
    const exam::Status s = topics::writeBeside(examPath, keys, perQuestion, rules, &beside, &copy);
    if (!copy.path.isEmpty()) topicsMessages_ << topics::keptDamaged(copy);
    // New and Import load the exam next, and that load tells why.
    if (keepUnread && beside == topics::Beside::KeptNewer) {
        topicsMessages_ << topics::keptAsItWas(topics::ReadResult::Step::Newer, path);
    }
    return s;
}

exam::Status ExamWorkspace::renameTopic(const exam::TopicPath& node, const QString& name) {
    return moveTopic(node, topics::renamed(node, name));
}

exam::Status ExamWorkspace::mergeTopic(const exam::TopicPath& node, const exam::TopicPath& into) {
    return moveTopic(node, into);
}

exam::Status ExamWorkspace::moveTopic(const exam::TopicPath& node, const exam::TopicPath& to) {
    if (!exam_ || node == to) return {};
    std::vector<exam::TopicPath> moved = topics_;
    std::vector<topics::Rule> rules = rules_;
    // Nothing to move writes nothing: a damaged file waits for a save.
    if (topics::moveNode(moved, rules, node, to) == 0 && rules == rules_) return {};
    return rewriteTopics(std::move(moved), std::move(rules));
}

exam::Status ExamWorkspace::setTopicRules(std::vector<topics::Rule> rules) {
    if (!exam_) return {};
    std::erase_if(rules, [](const topics::Rule& r) { return r.perRun < 1 && !r.atLeast; });
    if (const std::vector<topics::Refusal> refusals = topics::refusalsOf(rules, topics_);
        !refusals.empty()) {
        return topics::refusedBlueprint(refusals, topics::topicsPathOf(exam_->file));
    }
    if (rules == rules_) return {};
    return rewriteTopics(topics_, std::move(rules));
}

exam::Status ExamWorkspace::rewriteTopics(std::vector<exam::TopicPath> perQuestion,
                                          std::vector<topics::Rule> rules) {
    // A file this program cannot rewrite leaves the topics as they are.
    const QString path = topics::topicsPathOf(exam_->file);
    topics::ReadResult::Step there = topicsRead_;
    if (there != topics::ReadResult::Step::Unreadable && QFileInfo::exists(path)) {
        there = topics::read(path).step;
    }
    if (there == topics::ReadResult::Step::Newer || there == topics::ReadResult::Step::Unreadable) {
        return topics::leftAsItWas(there, path);
    }
    topics::Beside beside = topics::Beside::Written;
    topics::DamagedCopy copy;
    const exam::Status s = topics::writeBeside(exam_->file, memory_.keysOf(*exam_), perQuestion,
                                               rules, &beside, &copy);
    if (!copy.path.isEmpty()) topicsMessages_ << topics::keptDamaged(copy);
    // Unwritten, the topics stay as the file has them.
    if (!s.ok()) return s;
    // A newer program's file may have come since the look above.
    if (beside == topics::Beside::KeptNewer) {
        return topics::leftAsItWas(topics::ReadResult::Step::Newer, path);
    }
    topics_ = std::move(perQuestion);
    rules_ = std::move(rules);
    // A damaged file has been replaced now.
    if (topicsRead_ == topics::ReadResult::Step::Damaged) {
        topicsRead_ = topics::ReadResult::Step::Read;
    }
    return s;
}

const exam::Exam& ExamWorkspace::beginNew(const QString& path) {
    newExam_ = std::make_unique<exam::Exam>(exam::Exam::newExam(path));
    return *newExam_;
}

exam::Status ExamWorkspace::finishNew(bool saved) {
    const std::unique_ptr<exam::Exam> created = std::move(newExam_);
    if (!saved || !created) return {};
    exam::Status s = exam::store::saveQuestions(*created);
    // A new exam has no topics: an old file there is emptied.
    if (s.ok()) s = writeTopics(created->file, {}, {}, {}, false);
    if (s.ok()) open(std::move(*created));
    return s;
}

interchange::BankImport ExamWorkspace::readBank(const QString& source,
                                                std::optional<interchange::Format> fallback) {
    // The file's extension and content decide first; the fallback names the
    // format of a file they say nothing about.
    return interchange::readBank(source, {.fallback = fallback});
}

exam::Status ExamWorkspace::stageImport(const QString& source, const QString& target,
                                        interchange::Imported imported) {
    auto pending = std::make_unique<PendingImport>();
    const QString staged = pending->staging.filePath(QStringLiteral("import.dat"));
    if (!pending->staging.isValid()) {
        return {exam::Status::IoError, staged, pending->staging.errorString()};
    }
    const edit::HeaderTexts defaults =
        interchange::importDefaults(source, static_cast<qsizetype>(imported.records.size()));
    const exam::Status s =
        interchange::writeExam(staged, interchange::headerRecord(defaults), imported.records);
    if (!s.ok()) return s;
    pending->source = source;
    pending->target = target;
    pending->imported = std::move(imported);
    pending->staged = exam::Exam::newExam(staged);
    pendingImport_ = std::move(pending);
    return {};
}

ImportCommit ExamWorkspace::finishImport(bool saved) {
    ImportCommit commit;
    if (!pendingImport_) return commit;
    const std::unique_ptr<PendingImport> pending = std::move(pendingImport_);
    commit.saved = saved;
    if (!saved) return commit;
    // The header as the properties window saved it.
    const exam::ExamRecord header = pending->staged.headerRecord;
    commit.written = interchange::writeImportedExam(pending->target, header, pending->imported);
    if (!commit.written.ok()) return commit;
    // Then the topics. The exam stands without them, so a failure here is
    // told with the load.
    topics::DamagedCopy copy;
    const exam::Status topicsWritten =
        topics::writeImported(pending->target, pending->imported, nullptr, &copy);
    if (!copy.path.isEmpty()) topicsMessages_ << topics::keptDamaged(copy);
    if (!topicsWritten.ok()) topicsMessages_ << topicsWritten.message();
    commit.loaded = load(pending->target);
    commit.source = pending->source;
    commit.imported = std::move(pending->imported);
    return commit;
}

exam::Exam& ExamWorkspace::headerExam() {
    if (newExam_) return *newExam_;
    if (pendingImport_) return pendingImport_->staged;
    return *exam_;
}

exam::Status ExamWorkspace::readHeader(exam::ExamRecord& header) {
    exam::Exam& exam = headerExam();
    const exam::Status s = exam::store::readHeader(exam.file, header);
    if (s.ok() && QFileInfo::exists(exam.file)) exam.headerRecord = header;
    return s;
}

exam::Status ExamWorkspace::saveHeader(const exam::ExamRecord& header) {
    exam::Exam& exam = headerExam();
    const exam::Status s = exam::store::writeHeader(exam.file, header);
    if (s.ok()) exam.headerRecord = header;
    return s;
}

edit::EditSession ExamWorkspace::editQuestions() { return edit::EditSession(*exam_, topics_); }

exam::Status ExamWorkspace::saveQuestions(edit::EditSession& session) {
    // The exam first: a topics file that lags behind still matches its
    // questions by what they ask.
    const exam::Exam& exam = session.exam();
    exam::Status s = exam::store::saveQuestions(exam);
    if (s.ok()) s = writeTopics(exam.file, memory_.keysOf(exam), session.topics(), rules_, true);
    // A topics file that stood in the way has been replaced now.
    if (s.ok() && topicsRead_ == topics::ReadResult::Step::Damaged) {
        topicsRead_ = topics::ReadResult::Step::Read;
    }
    session.markSaved(s.ok());
    return s;
}

interchange::BankExport ExamWorkspace::exportBank(interchange::Format format,
                                                  const QString& path) const {
    return interchange::exportQuestions(*exam_, format, path, topics_, topics::drawsOf(rules_));
}

exam::Status ExamWorkspace::addToHistory(const exam::Exam& exam, const HistoryEntry& entry) {
    history::HistoryRecord record;
    record.setUserName(entry.userName);
    record.setTakenDate(entry.dateText);
    record.setTakenTime(entry.timeText);
    record.setTotalQuestions(static_cast<qint16>(entry.total));
    record.setRightAnswers(static_cast<qint16>(entry.right));
    qint32 count = 0;
    return history::append(history::fileName(exam.folder(), exam.header().name), record, count);
}

exam::Status ExamWorkspace::readHistory(const exam::Exam& exam,
                                        std::vector<history::HistoryRecord>& records) {
    return history::readAll(history::fileName(exam.folder(), exam.header().name), records);
}

run::RunRefusal ExamWorkspace::checkRun(const QString& questionsText,
                                        const QString& minutesText) const {
    return run::checkRunOptions(exam_ ? exam_->header().name : QString(), exam_ ? exam_->last() : 0,
                                questionsText, minutesText);
}

run::ExamRun ExamWorkspace::startRun(const RunRequest& request) {
    // Without a memory to read, Practice draws as Run does; the message about
    // it waits for the results.
    runKind_ = request.kind;
    std::vector<std::optional<memory::QuestionMemory>> perQuestion;
    if (request.kind == run::RunKind::Practice) memory_.recall(*exam_, perQuestion);
    run::ExamRun run = drawRun(*exam_, request, perQuestion, memory_.scheduler(), topics_, rules_);
    openRun_.reset();
    if (const QString path = canonicalPath(*exam_); !path.isEmpty() && run.count() > 0) {
        openRun_ =
            OpenRun{path, memory_.keysOf(*exam_), request.kind, request.settings, request.nowMs};
    }
    // Only a Run draws as the forecast assumes (uniformly, or by the
    // blueprint): Practice and a retake would make it look worse or better
    // than it is.
    keptForecast_.reset();
    if (request.kind == run::RunKind::Run) {
        keptForecast_ = keepForecast(run, request.nowMs);
    }
    return run;
}

std::optional<qint64> ExamWorkspace::keepForecast(const run::ExamRun& run, qint64 nowMs) {
    std::vector<std::optional<memory::QuestionMemory>> perQuestion;
    // Nothing remembered is no reason to keep nothing: the forecast is then
    // the prior's, and the first run is counted too.
    if (!memory_.recall(*exam_, perQuestion).ok()) return std::nullopt;
    const std::vector<double> guess = memory::guessChances(*exam_);
    const double prior = forecast::prior(forecast::priorCounts(perQuestion));
    std::vector<double> right;
    forecast::rightAt(perQuestion, guess, nowMs, prior, memory_.scheduler(), right);
    const auto questions = static_cast<qint32>(run.drawOrder().size());
    // A Run drawn by the blueprint is forecast as it was drawn.
    std::vector<topics::Part> parts = topics::partsOf(rules_, topics_);
    if (!topics::isDrawOf(parts, run.drawOrder())) parts.clear();
    const forecast::Figures f = forecast::runFigures(right, questions, parts, exam_->header().pass);

    const std::vector<memory::Key>& keys = memory_.keysOf(*exam_);
    std::vector<memory::KeptPrediction> predictions;
    predictions.reserve(run.drawOrder().size());
    for (const qint32 q : run.drawOrder()) {
        const auto i = static_cast<std::size_t>(q);
        if (i >= keys.size()) continue;
        memory::KeptPrediction p{.key = keys[i], .rightChance = right[i]};
        if (perQuestion[i] && perQuestion[i]->seen > 0) {
            p.recall = memory_.scheduler().recallAt(*perQuestion[i], nowMs);
        }
        predictions.push_back(std::move(p));
    }
    qint64 id = 0;
    const memory::KeptForecast kept{.startedMs = nowMs,
                                    .questions = questions,
                                    .expected = f.expected,
                                    .passChance = f.passChance,
                                    .prior = prior};
    if (!memory_.keepForecast(exam_->header().name, kept, predictions, id).ok()) {
        return std::nullopt;
    }
    return id;
}

ForecastRequest ExamWorkspace::forecastRequest(qint64 nowMs) {
    if (!exam_) return ForecastRequest(memory_.scheduler());
    return workspace::forecastRequest(*exam_, memory_.keysOf(*exam_), memory_.path(), nowMs,
                                      memory_.scheduler(), topics::partsOf(rules_, topics_));
}

run::ExamRun ExamWorkspace::drawRun(
    const exam::Exam& exam, const RunRequest& request,
    const std::vector<std::optional<memory::QuestionMemory>>& perQuestion,
    const memory::Scheduler& scheduler, const std::vector<exam::TopicPath>& topicsPerQuestion,
    const std::vector<topics::Rule>& rules) {
    run::DrawGenerator& generator = run::runGenerator();
    switch (request.kind) {
        case run::RunKind::RetakeWrong:
            return run::ExamRun::fromRetake(exam, request.retake.value_or(run::Retake{}), generator,
                                            request.clockSeed);
        case run::RunKind::Practice:
            return memory::practiceRun(
                exam, request.questionsText, request.minutesText, perQuestion, request.nowMs,
                scheduler, generator, request.clockSeed,
                request.topics
                    ? std::optional(topics::questionsUnder(topicsPerQuestion, *request.topics))
                    : std::nullopt);
        case run::RunKind::Run:
            break;
    }
    if (const std::vector<topics::Part> parts = topics::partsOf(rules, topicsPerQuestion);
        !parts.empty()) {
        return topics::blueprintRun(exam, parts, request.minutesText, generator, request.clockSeed);
    }
    return run::ExamRun::fromOptions(exam, request.questionsText, request.minutesText, generator,
                                     request.clockSeed);
}

RunResults ExamWorkspace::endRun(const run::ExamRun& run, qint64 nowMs) {
    // Nothing more of the run may be written once it is recorded.
    const std::optional<OpenRun> ended = std::exchange(openRun_, std::nullopt);
    const QString kept = ended ? ended->examPath : QString();
    if (ended) keeper_.settle(kept);
    bool isRecorded = false;
    RunResults results = recordEnded(run, nowMs, runKind_,
                                     std::exchange(keptForecast_, std::nullopt), kept, isRecorded);
    // Unrecorded, the run must still not come back to be resumed.
    if (!isRecorded && ended) keeper_.discard(kept);
    results.memoryFailure = takeFailureMessages();
    return results;
}

RunResults ExamWorkspace::recordEnded(const run::ExamRun& run, qint64 nowMs, run::RunKind kind,
                                      std::optional<qint64> forecast, const QString& keptRunOf,
                                      bool& isRecorded) {
    RunResults results{run.score()};
    // The topics are the loaded exam's, indexed as its questions.
    if (exam_ && &run.exam() == &*exam_ && topics_.size() == exam_->questions.size()) {
        const bool anyTopic = std::any_of(topics_.begin(), topics_.end(),
                                          [](const exam::TopicPath& t) { return !t.isEmpty(); });
        if (anyTopic) {
            for (const qint32 q : run.drawOrder()) {
                results.topics.push_back(topics_[static_cast<std::size_t>(q)]);
            }
        }
    }
    // A Run's score goes beside the forecast kept at its start, in the same
    // transaction as its outcomes.
    std::optional<memory::KeptScore> scored;
    if (forecast) {
        const run::ExamRun::Score& score = results.score;
        const double percent = score.total > 0 ? 100.0 * score.rightCount / score.total : 0.0;
        scored = memory::KeptScore{*forecast, percent, score.passed, score.right};
    }
    const exam::Status recorded =
        memory_.record(run, results.score, nowMs, kind, keptRunOf, scored);
    isRecorded = recorded.ok();
    // The log has grown: the weights may be fitted to it again, never holding
    // the results up.
    if (recorded.ok()) fits_->checkSchedule(nowMs);
    return results;
}

PaperRecord ExamWorkspace::recordPaper(const PaperRequest& request) {
    PaperRecord record;
    if (!exam_) {
        record.refusal = WorkspaceTexts::tr("No exam is loaded.");
        return record;
    }
    std::vector<std::optional<memory::QuestionMemory>> perQuestion;
    if (const exam::Status s = memory_.recall(*exam_, perQuestion); !s.ok()) {
        record.refusal = s.message();
        takeFailureMessages();
        return record;
    }
    // The memory applies each question's answers in the order they came: none
    // may come before one it holds already.
    for (const qint32 q : request.questions) {
        const auto i = static_cast<std::size_t>(q);
        if (i >= perQuestion.size() || !perQuestion[i] || perQuestion[i]->seen <= 0) continue;
        if (perQuestion[i]->lastMs > request.atMs) {
            const auto shown = [](qint64 ms) {
                return QDateTime::fromMSecsSinceEpoch(ms).toString(
                    QStringLiteral("yyyy-MM-dd HH:mm"));
            };
            record.refusal = WorkspaceTexts::tr(
                                 "The answers cannot be recorded as given at %1: question %2 "
                                 "was answered later, at %3.")
                                 .arg(shown(request.atMs), QString::number(q + 1),
                                      shown(perQuestion[i]->lastMs));
            return record;
        }
    }
    const auto count = static_cast<qint32>(request.questions.size());
    run::ExamRun::Saved saved{.numQuestionText = QString::number(count),
                              .timeLimitText = exam_->header().timeLimit.trimmed(),
                              .order = request.questions,
                              .answers = request.answers,
                              .flags = std::vector<bool>(request.questions.size(), false)};
    run::ExamRun run = run::ExamRun::resume(*exam_, std::move(saved));
    run.finish();
    std::optional<qint64> forecast;
    if (request.kind == run::RunKind::Run) {
        if (const std::vector<topics::Part> parts = blueprint(); !parts.empty()) {
            run.judgeBy(topics::atLeastOf(parts));
        }
        forecast = keepForecast(run, request.atMs);
    }
    record.results =
        recordEnded(run, request.atMs, request.kind, forecast, QString(), record.isRecorded);
    record.results.memoryFailure = takeFailureMessages();
    if (record.isRecorded && request.history) {
        HistoryEntry entry = *request.history;
        entry.total = record.results.score.total;
        entry.right = record.results.score.rightCount;
        record.history = addToHistory(*exam_, entry);
    }
    record.run = std::move(run);
    return record;
}

std::optional<QString> ExamWorkspace::takeFailureMessages() {
    QStringList told;
    if (auto m = memory_.takeFailureMessage()) told << *m;
    if (auto m = keeper_.takeFailureMessage()) told << *m;
    if (told.isEmpty()) return std::nullopt;
    return told.join(u'\n');
}

void ExamWorkspace::keepRun(const run::ExamRun& run) {
    if (!openRun_ || run.hasEnded() || run.count() == 0) return;
    const OpenRun& open = *openRun_;
    keeper_.keep({open.examPath, open.keys, open.kind, open.settings, open.startedMs, run.saved()});
}

void ExamWorkspace::abandonRun() {
    const std::optional<OpenRun> ended = std::exchange(openRun_, std::nullopt);
    if (ended) keeper_.discard(ended->examPath);
}

void ExamWorkspace::flushKeptRuns() { keeper_.flush(); }

KeptRunFound ExamWorkspace::keptRun() {
    if (!exam_) return {};
    const QString path = canonicalPath(*exam_);
    if (path.isEmpty()) return {};
    memory::KeptRead read = keeper_.find(path);
    if (read.step != memory::KeptRead::Step::Kept) return {};
    const bool same = memory::isSameExam(read.run, memory_.keysOf(*exam_));
    return {same ? KeptRunFound::Step::Resumable : KeptRunFound::Step::Changed,
            std::move(read.run)};
}

void ExamWorkspace::discardKeptRun() {
    if (!exam_) return;
    if (const QString path = canonicalPath(*exam_); !path.isEmpty()) keeper_.discard(path);
}

run::ExamRun ExamWorkspace::resumeRun(const memory::KeptRun& kept) {
    run::ExamRun run = run::ExamRun::resume(*exam_, kept.state);
    if (kept.kind == run::RunKind::Run) {
        const std::vector<topics::Part> parts = blueprint();
        if (!parts.empty() && topics::isDrawOf(parts, run.drawOrder())) {
            run.judgeBy(topics::atLeastOf(parts));
        }
    }
    openRun_ = OpenRun{kept.examPath, kept.examKeys, kept.kind, kept.settings, kept.startedMs};
    runKind_ = kept.kind;
    // A resumed Run goes beside the forecast kept at its start, found by the
    // moment it started.
    keptForecast_.reset();
    if (kept.kind == run::RunKind::Run) {
        std::optional<qint64> id;
        if (memory_.unscoredForecast(exam_->header().name, kept.startedMs, id).ok()) {
            keptForecast_ = id;
        }
    }
    return run;
}

}  // namespace workspace
