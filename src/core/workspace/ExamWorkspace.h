// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/edit/EditSession.h"
#include "core/exam/Exam.h"
#include "core/exam/ExamStore.h"
#include "core/history/HistoryRecord.h"
#include "core/interchange/BankFiles.h"
#include "core/memory/KeptRun.h"
#include "core/memory/RunKeeper.h"
#include "core/memory/Session.h"
#include "core/run/ExamRun.h"
#include "core/run/Retake.h"
#include "core/run/RunKind.h"
#include "core/run/RunOptionsCheck.h"
#include "core/topics/Blueprint.h"
#include "core/topics/TopicTree.h"
#include "core/topics/TopicsFile.h"
#include "core/workspace/ExamForecast.h"
#include "core/workspace/FitWorker.h"

class QTemporaryDir;

namespace workspace {

// What a run is started from: the run option boxes as typed, the clock's
// reading for the draw and, for a retake, the questions to ask again.
struct RunRequest {
    run::RunKind kind = run::RunKind::Run;
    QString questionsText = {};
    QString minutesText = {};
    std::optional<run::Retake> retake = std::nullopt;
    quint64 clockSeed = 0;
    qint64 nowMs = 0;
    // The Options marks at the start, kept with the run.
    memory::KeptRun::Settings settings = {};
    // Practice draws only from the questions under these topic nodes; none
    // given, from every question.
    std::optional<std::vector<exam::TopicPath>> topics = std::nullopt;
};

// What the memory keeps of an unfinished run of the loaded exam.
struct KeptRunFound {
    enum class Step {
        None,       // nothing to resume
        Resumable,  // `run` can go on over the loaded exam
        Changed,    // the exam asks other questions, or in another order, since
    };
    Step step = Step::None;
    memory::KeptRun run = {};
};

// A scored run as the results window shows it.
struct RunResults {
    run::ExamRun::Score score;
    // The topic of each position, in run order; empty when the exam has none.
    std::vector<exam::TopicPath> topics = {};
    // The question memory's failure, told once in the program's session.
    std::optional<QString> memoryFailure = std::nullopt;
};

// How a load ended.
struct LoadResult {
    enum class Step { Loaded, NoFileChosen, Refused };
    Step step = Step::Loaded;
    exam::Status status;  // why a file was refused
    // What the main window tells once about the exam's topics file: why it
    // gave no topics, or how many questions lost theirs. Empty: nothing.
    QString topicsMessage = {};
    bool ok() const { return step == Step::Loaded; }
};

// What finishing an import did: whether the exam was written and loaded, and
// what the report shows of it.
struct ImportCommit {
    bool saved = false;    // the properties were saved
    exam::Status written;  // writing the exam and its pictures
    LoadResult loaded;     // loading it once written
    QString source;
    interchange::Imported imported;
};

// A line of an exam's history as the results window hands it in: the name
// typed, the date and time as the clock shows them, and the score.
struct HistoryEntry {
    QString userName;
    QString dateText;
    QString timeText;
    qint32 total = 0;
    qint32 right = 0;
};

// Answers given on paper or elsewhere (PaperAnswers.h), to be recorded as a
// finished run of the loaded exam.
struct PaperRequest {
    run::RunKind kind = run::RunKind::Practice;  // Practice or Run
    // The question of each answer, indices of the exam's questions, and the
    // answer as a run keeps it, in the order given.
    std::vector<qint32> questions = {};
    QStringList answers = {};
    qint64 atMs = 0;  // when they were given
    // The history line of a Run, when one is to be added: the name and the
    // date and time as the history shows them; the score is the run's.
    std::optional<HistoryEntry> history = std::nullopt;
};

// What recording answers given elsewhere did.
struct PaperRecord {
    // Why nothing was recorded; empty when the run was.
    QString refusal = {};
    // The run the answers make, once recorded, over the loaded exam.
    std::optional<run::ExamRun> run = std::nullopt;
    RunResults results = {};
    bool isRecorded = false;    // its outcomes are in the memory
    exam::Status history = {};  // adding the history line asked for
};

// The loaded exam and everything that happens to it for the program's life:
// Load, New and Import with their staging and undo, the question memory, and
// the runs started and scored. The main window shows it and forwards its
// commands here; nothing in it needs a window.
//
// Every write of an exam's files goes through here: its header, its
// questions, its history, its export and its memory. The windows ask and
// show; none holds the exam to change it.
//
// The loaded exam, once there, stays in one place: a load puts the new exam in
// the old one's place, so windows that outlive a load (the hidden picture
// window) keep a valid reference.
class ExamWorkspace {
  public:
    explicit ExamWorkspace(QString memoryPath = memory::defaultPath());
    ~ExamWorkspace();
    ExamWorkspace(const ExamWorkspace&) = delete;
    ExamWorkspace& operator=(const ExamWorkspace&) = delete;

    // The loaded exam; none until a load, a new exam or an import succeeds.
    const std::optional<exam::Exam>& exam() const { return exam_; }
    // Whether an exam with a name is loaded: one without is treated as none.
    bool hasExam() const;

    // What every question's runs taught, for the program's whole session.
    memory::Session& memory() { return memory_; }
    // Fits the memory's weights to its review log in the background: each run
    // recorded has it check whether the log has grown enough. Weights it puts
    // in force are read into memory() before its report reaches anyone else.
    // The workspace's end abandons a fit under way.
    FitWorker& fits() { return *fits_; }

    // Loads the exam file at `path`. A blank path or a refused file leaves the
    // loaded exam as it was.
    LoadResult load(const QString& path);
    // Makes `exam` the loaded exam, as a successful load does, with the
    // topics its topics file gives it.
    void open(exam::Exam exam);

    // The loaded exam's topics, indexed as its questions; an empty path for
    // none.
    const std::vector<exam::TopicPath>& topics() const { return topics_; }
    // Every node of them, parents first, with the questions under each.
    std::vector<topics::TopicNode> topicTree() const { return topics::topicTree(topics_); }
    // The blueprint's lines as the topics file gave them.
    const std::vector<topics::Rule>& topicRules() const { return rules_; }
    // The blueprint in force over the loaded exam's topics: none when it has
    // no rule with a Per run, or a rule that does not stand.
    std::vector<topics::Part> blueprint() const { return topics::partsOf(rules_, topics_); }
    // Gives a node's last level the name `name`, or puts everything at and
    // under `node` under `into`, and writes the topics file. The questions
    // are those of the loaded exam as last saved: an editor with unsaved
    // stores saves them first.
    exam::Status renameTopic(const exam::TopicPath& node, const QString& name);
    exam::Status mergeTopic(const exam::TopicPath& node, const exam::TopicPath& into);
    // Makes `rules` the blueprint and writes the topics file, as a rename
    // does; rules that say nothing are left out. Rules that break the
    // blueprint's rules (Blueprint.h) are refused, each refusal told, and
    // nothing is written.
    exam::Status setTopicRules(std::vector<topics::Rule> rules);
    // What a save of the questions, a rename, a merge or a new blueprint has to tell about the
    // topics file beyond its status (a file it left as it was), once.
    std::optional<QString> takeTopicsMessage();

    // New, step one: a new exam at `path`, one empty question, whose header
    // the properties window reads and saves. The loaded exam stays until the
    // new one is written.
    const exam::Exam& beginNew(const QString& path);
    // New, step two, once the properties window has closed: a saved header
    // gets its question records written and the new exam becomes the loaded
    // one. Unsaved, or on a failure, everything stays as it was before New.
    exam::Status finishNew(bool saved);

    // Import, step one: reads the question bank at `source`.
    static interchange::BankImport readBank(const QString& source,
                                            std::optional<interchange::Format> fallback);
    // Import, step two: stages the imported questions as a new exam for
    // `target` in a folder of its own, with the import's default header. On
    // success the properties window reads and saves the staged exam's header;
    // the target is written only once its properties are saved.
    exam::Status stageImport(const QString& source, const QString& target,
                             interchange::Imported imported);
    // Import, step three, once the properties window has closed: a saved
    // header has the exam written to the target, with its pictures, and
    // loaded. Unsaved, nothing is written.
    ImportCommit finishImport(bool saved);

    // Whether New or Import waits for its properties: the loaded exam is
    // not the one being worked on.
    bool isStaging() const { return newExam_ || pendingImport_; }

    // The properties window's header: that of the exam New or Import stages
    // while isStaging(), else of the loaded exam (there must be one).
    // readHeader reads record 1 of its file. A file there gives the exam that
    // header; one gone since the load keeps the header last read, for the
    // next save of the questions to put back.
    exam::Status readHeader(exam::ExamRecord& header);
    // Writes `header` as record 1 of the file; once written, the exam takes it.
    exam::Status saveHeader(const exam::ExamRecord& header);

    // The question editor's session over the loaded exam (there must be one):
    // its stores change the exam in memory, and Save writes them through
    // saveQuestions.
    edit::EditSession editQuestions();
    // Save: writes the questions of the session's exam to its file, then
    // their topics to the topics file beside it. A failed write of either
    // leaves the stores waiting to be saved.
    exam::Status saveQuestions(edit::EditSession& session);

    // Export: writes the loaded exam's questions as a bank of `format` at
    // `path`, with their topics and the blueprint's Per runs.
    interchange::BankExport exportBank(interchange::Format format, const QString& path) const;

    // Appends `entry` to the history file beside `exam`, creating a missing
    // file. A run's results go to the history of the exam it was drawn from,
    // which the run holds: no loaded exam is needed.
    static exam::Status addToHistory(const exam::Exam& exam, const HistoryEntry& entry);
    // Reads every line of the history beside `exam`, oldest first; a missing
    // file has none.
    static exam::Status readHistory(const exam::Exam& exam,
                                    std::vector<history::HistoryRecord>& records);

    // Whether the run options let a run start, checked in order.
    run::RunRefusal checkRun(const QString& questionsText, const QString& minutesText) const;
    // Draws a run of the loaded exam. Practice reads the memory first; one
    // that cannot be read draws as Run does, and its failure is told with the
    // results.
    run::ExamRun startRun(const RunRequest& request);
    // Draws a run of any exam; Practice draws from `perQuestion`, one entry
    // per question, empty for one never asked, as `scheduler` reads it, and
    // among the questions whose topics (`topicsPerQuestion`, indexed as the
    // questions) lie under the request's topic nodes. A Run of an exam whose
    // blueprint (`rules` over those topics) is in force draws by it, however
    // many questions the request asks for, and is judged by its At least
    // rules too.
    static run::ExamRun drawRun(
        const exam::Exam& exam, const RunRequest& request,
        const std::vector<std::optional<memory::QuestionMemory>>& perQuestion,
        const memory::Scheduler& scheduler,
        const std::vector<exam::TopicPath>& topicsPerQuestion = {},
        const std::vector<topics::Rule>& rules = {});
    // Scores a finished run and records its outcomes in the memory at `nowMs`,
    // the review log noting the kind of the run last started; the run's kept
    // state is removed, and the score of a Run put beside the forecast kept at
    // its start, in the same transaction.
    RunResults endRun(const run::ExamRun& run, qint64 nowMs);

    // Records answers given on paper or elsewhere as a finished run of the
    // loaded exam, through the same steps as a run taken here: a Run is judged
    // by the pass mark and the blueprint's At least rules, its forecast is kept
    // at its moment and its score put beside it. Its positions are the
    // questions answered, in the order given. The history line asked for is
    // added once the outcomes are in the memory. Answers given before a
    // question's latest answer in the memory are refused, and then nothing is
    // recorded.
    PaperRecord recordPaper(const PaperRequest& request);

    // The run started last, until it ends, is kept in the memory as it goes:
    // keepRun hands in its state after every change and returns at once.
    // Only End Exam, time's up (endRun) or the user closing the exam window
    // (abandonRun) end it; any other end of the program leaves it to resume.
    void keepRun(const run::ExamRun& run);
    void abandonRun();
    // Waits until every state handed in is written.
    void flushKeptRuns();

    // The run kept for the loaded exam. A row that cannot be used counts as
    // none; its reason is told with the memory's failures.
    KeptRunFound keptRun();
    // Throws the loaded exam's kept run away.
    void discardKeptRun();
    // Goes on with a run that keptRun found Resumable, over the loaded exam; it
    // is kept again from here on. A Run whose questions are a draw of the
    // blueprint in force is judged by its At least rules again.
    run::ExamRun resumeRun(const memory::KeptRun& kept);

    // What the forecast of the loaded exam is worked out from, for a run of
    // the exam's questions per run at `nowMs`, or of its blueprint when one is
    // in force.
    ForecastRequest forecastRequest(qint64 nowMs);

  private:
    struct PendingImport;
    // The run being kept: what it was started as, beside its own state.
    struct OpenRun {
        QString examPath;
        std::vector<memory::Key> keys;
        run::RunKind kind = run::RunKind::Run;
        memory::KeptRun::Settings settings;
        qint64 startedMs = 0;
    };
    // The memory's failures and the keeper's, each told once.
    std::optional<QString> takeFailureMessages();

    std::optional<exam::Exam> exam_;
    // The loaded exam's topics, kept in one place as the exam is: an editing
    // session holds on to them.
    std::vector<exam::TopicPath> topics_;
    std::vector<topics::Rule> rules_;
    // How the loaded exam's topics file read: one that could not be read is
    // never written over.
    topics::ReadResult::Step topicsRead_ = topics::ReadResult::Step::Missing;
    QStringList topicsMessages_;
    memory::Session memory_;
    memory::RunKeeper keeper_;
    std::unique_ptr<FitWorker> fits_;
    std::optional<OpenRun> openRun_;
    run::RunKind runKind_ = run::RunKind::Run;  // of the run last started
    std::unique_ptr<exam::Exam> newExam_;
    std::unique_ptr<PendingImport> pendingImport_;
    // The forecast kept at the start of the Run under way, for its score.
    std::optional<qint64> keptForecast_;

    // Keeps the forecast of `run`, a Run starting at `nowMs`, and of each of
    // its questions; returns the forecast's row once kept.
    std::optional<qint64> keepForecast(const run::ExamRun& run, qint64 nowMs);
    // Scores an ended run of `kind` and records its outcomes at `nowMs`, with
    // its score beside the forecast `forecast` kept at its start, and the run
    // kept for `keptRunOf` removed, in the same transaction. The memory's
    // failures are left for the caller to take.
    RunResults recordEnded(const run::ExamRun& run, qint64 nowMs, run::RunKind kind,
                           std::optional<qint64> forecast, const QString& keptRunOf,
                           bool& isRecorded);
    // The exam whose header the properties window reads and saves.
    exam::Exam& headerExam();
    // Reads the loaded exam's topics file.
    void readTopics();
    // Writes the topics file of the exam at `examPath` with its questions'
    // `keys` (those of questions without a topic may be empty). A file there
    // of a newer version, or one the loaded exam's could not be read as when
    // `keepUnread`, is left as it was and the user told.
    exam::Status writeTopics(const QString& examPath, const std::vector<memory::Key>& keys,
                             const std::vector<exam::TopicPath>& perQuestion,
                             const std::vector<topics::Rule>& rules, bool keepUnread);
    exam::Status moveTopic(const exam::TopicPath& node, const exam::TopicPath& to);
    // Writes the topics and rules given as the loaded exam's, unless the
    // topics file there is a newer program's or cannot be read; keeps them
    // once written.
    exam::Status rewriteTopics(std::vector<exam::TopicPath> perQuestion,
                               std::vector<topics::Rule> rules);
};

}  // namespace workspace
