// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/memory/RunKeeper.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>
#include <QWaitCondition>
#include <deque>
#include <utility>

#include "core/exam/Translations.h"
#include "core/memory/MemoryStore.h"

namespace memory {
namespace {

// The wording of every keeping failure, both the message noted for takeFailureMessage and the
// status discard returns.
constexpr exam::TranslatedText kCannotKeep{
    "RunKeeper",
    QT_TRANSLATE_NOOP("RunKeeper", "Cannot keep the unfinished run in the question memory %1: %2")};

// The counter is shared by every keeper and only grows, so each opening registers a Qt SQL
// connection name no other keeper or earlier attempt used; the first call gives the suffix 0.
QString keeperConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("quandrel-kept-run-%1").arg(counter.fetchAndAddRelaxed(1));
}

// One request to the worker thread. Caller and thread share it by shared_ptr, so a waiting caller
// can still read `read` and `failure` once the thread has set `done` under the mutex.
struct Job {
    enum class Kind { Keep, Find, Discard };
    Kind kind = Kind::Keep;
    QString examPath;
    KeptRun kept;
    // What a waiting caller is handed.
    KeptRead read;
    std::optional<QString> failure;
    bool done = false;
};

}  // namespace

// State shared by callers and the thread; the mutex guards every field but `path` and
// `connection`.
struct RunKeeper::Worker {
    explicit Worker(QString p) : path(std::move(p)) {}

    const QString path;

    QMutex mutex;
    QWaitCondition wake;      // a job came, or the keeper ends
    QWaitCondition finished;  // a job is done
    std::deque<std::shared_ptr<Job>> queue;
    // True from when the thread takes a job off the queue until it marks the job done, so flush
    // and settle can wait for a job that is no longer queued.
    bool busy = false;
    bool stopping = false;
    std::unique_ptr<QThread> thread;
    // Only the first failure is noted; failureTaken makes takeFailureMessage hand it out once.
    QString failure;
    bool failureTaken = false;

    // The thread's own; only the thread touches them.
    QString connection;

    // Called with the mutex held.
    void startThread() {
        // The thread is created once and never reset, which is why the destructor can tell from
        // `thread` alone whether there is one to stop.
        if (thread) return;
        thread.reset(QThread::create([this] { loop(); }));
        thread->start();
    }

    void submit(const std::shared_ptr<Job>& job) {
        queue.push_back(job);
        startThread();
        wake.wakeAll();
    }

    // Loops because `finished` wakes every waiter after each job, and waits can wake spuriously.
    void waitFor(QMutexLocker<QMutex>& lock, const std::shared_ptr<Job>& job) {
        while (!job->done) finished.wait(lock.mutex());
    }

    // Only queued Keep jobs of that exam go; a Keep the thread already took still completes, and
    // queued Find and Discard jobs stay.
    void dropWaiting(const QString& examPath) {
        std::erase_if(queue, [&examPath](const std::shared_ptr<Job>& j) {
            return j->kind == Job::Kind::Keep && j->examPath == examPath;
        });
    }

    // Takes the mutex itself, so it must be called without it held, as run() is.
    void note(const QString& reason) {
        QMutexLocker lock(&mutex);
        if (failure.isEmpty()) {
            failure = exam::Status{exam::Status::IoError, path, reason, kCannotKeep}.message();
        }
    }

    // Jobs run one at a time in queue order. Once stopping, it leaves only when the queue is
    // empty, so the destructor still writes everything waiting. The job runs outside the lock, so
    // callers can queue meanwhile.
    void loop() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                QMutexLocker lock(&mutex);
                while (queue.empty() && !stopping) wake.wait(&mutex);
                if (queue.empty()) break;
                job = queue.front();
                queue.pop_front();
                busy = true;
            }
            run(*job);
            QMutexLocker lock(&mutex);
            job->done = true;
            busy = false;
            finished.wakeAll();
        }
        close();
    }

    void run(Job& job) {
        // Both the failure and a Refused read are set, so a waiting Find or Discard caller learns
        // of it either way.
        if (const auto error = open()) {
            job.failure = *error;
            job.read = {KeptRead::Step::Refused, {}, *error};
            note(*error);
            return;
        }
        const QSqlDatabase db = QSqlDatabase::database(connection, false);
        switch (job.kind) {
            case Job::Kind::Keep:
                job.failure = writeKeptRun(db, job.kept);
                break;
            case Job::Kind::Discard:
                job.failure = removeKeptRun(db, job.examPath);
                break;
            case Job::Kind::Find:
                job.read = readKeptRun(db, job.examPath);
                if (job.read.step == KeptRead::Step::Refused) job.failure = job.read.reason;
                break;
        }
        if (job.failure) note(*job.failure);
    }

    // The connection, opened when first needed and again after a failure. The
    // memory's own store opens the file first, so that a missing memory is
    // created as the memory and a foreign or newer one is refused.
    std::optional<QString> open() {
        // An open connection is kept across jobs; it is opened again only when an earlier open
        // failed.
        if (!connection.isEmpty()) return std::nullopt;
        {
            // The Store is closed at the end of this block, before the keeper's own connection
            // opens the file.
            Store store(path);
            const exam::Status s = store.open(Store::Access::ReadWrite);
            if (!s.ok()) return s.reason.isEmpty() ? s.message() : s.reason;
        }
        const QString name = keeperConnectionName();
        std::optional<QString> error;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            // A locked database is waited on for at most 2000 ms before the write fails.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
            if (!db.open()) {
                const QSqlError e = db.lastError();
                error = e.databaseText().isEmpty() ? e.text() : e.databaseText();
            } else {
                error = prepareKeeping(db);
            }
            // The handle must be closed and out of scope before removeDatabase, here and in
            // close().
            if (error) db.close();
        }
        if (error) {
            QSqlDatabase::removeDatabase(name);
            return error;
        }
        connection = name;
        return std::nullopt;
    }

    void close() {
        if (connection.isEmpty()) return;
        {
            QSqlDatabase db = QSqlDatabase::database(connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        connection.clear();
    }
};

RunKeeper::RunKeeper(QString path) : worker_(std::make_unique<Worker>(std::move(path))) {}

RunKeeper::~RunKeeper() {
    {
        QMutexLocker lock(&worker_->mutex);
        // No thread was ever started, so nothing is left to write.
        if (!worker_->thread) return;
        worker_->stopping = true;
        worker_->wake.wakeAll();
    }
    worker_->thread->wait();
}

const QString& RunKeeper::path() const { return worker_->path; }

// A newer state of an exam replaces one still queued, keeping its place. Example: while one job
// runs, keep A1, B, then A2 leaves the queue as A2, B.
void RunKeeper::keep(KeptRun kept) {
    QMutexLocker lock(&worker_->mutex);
    for (const std::shared_ptr<Job>& j : worker_->queue) {
        if (j->kind == Job::Kind::Keep && j->examPath == kept.examPath) {
            j->kept = std::move(kept);
            return;
        }
    }
    auto job = std::make_shared<Job>();
    job->examPath = kept.examPath;
    job->kept = std::move(kept);
    worker_->submit(job);
}

void RunKeeper::flush() {
    QMutexLocker lock(&worker_->mutex);
    while (!worker_->queue.empty() || worker_->busy) worker_->finished.wait(&worker_->mutex);
}

// A job already running cannot be dropped, so it is waited for; later queued jobs are not.
void RunKeeper::settle(const QString& examPath) {
    QMutexLocker lock(&worker_->mutex);
    worker_->dropWaiting(examPath);
    while (worker_->busy) worker_->finished.wait(&worker_->mutex);
}

KeptRead RunKeeper::find(const QString& examPath) {
    auto job = std::make_shared<Job>();
    job->kind = Job::Kind::Find;
    // Queued behind every earlier job, so what it reads includes all states handed in before.
    job->examPath = examPath;
    QMutexLocker lock(&worker_->mutex);
    worker_->submit(job);
    worker_->waitFor(lock, job);
    return job->read;
}

exam::Status RunKeeper::discard(const QString& examPath) {
    auto job = std::make_shared<Job>();
    job->kind = Job::Kind::Discard;
    job->examPath = examPath;
    QMutexLocker lock(&worker_->mutex);
    // Dropped first so no queued state can write the run back after it is removed.
    worker_->dropWaiting(examPath);
    worker_->submit(job);
    worker_->waitFor(lock, job);
    if (!job->failure) return {};
    return {exam::Status::IoError, worker_->path, *job->failure, kCannotKeep};
}

std::optional<QString> RunKeeper::takeFailureMessage() {
    QMutexLocker lock(&worker_->mutex);
    if (worker_->failure.isEmpty() || worker_->failureTaken) return std::nullopt;
    worker_->failureTaken = true;
    return worker_->failure;
}

}  // namespace memory
