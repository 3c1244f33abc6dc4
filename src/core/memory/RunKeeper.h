// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "core/exam/Status.h"
#include "core/memory/KeptRun.h"

namespace memory {

// Writes the open run's state into the question memory's database on a thread
// of its own, with a connection of its own, so that the user never waits on
// the disk. States are written in the order handed in, except that a newer
// state of an exam replaces one not yet written. Finding and removing a kept
// run go through the same thread, after everything handed in before them, so
// a removed run can never come back from a write still waiting.
//
// The thread starts with the first request. The keeper's end writes what still
// waits and then ends the thread; a write waits at most as long as the
// memory's lock timeout, so the program's shutdown never hangs.
class RunKeeper {
  public:
    explicit RunKeeper(QString path);
    ~RunKeeper();
    RunKeeper(const RunKeeper&) = delete;
    RunKeeper& operator=(const RunKeeper&) = delete;

    const QString& path() const;

    // Hands in a state to write; returns at once.
    void keep(KeptRun kept);
    // Returns once every state handed in is written, or has failed.
    void flush();
    // Drops the exam's states not yet written and waits for one being written:
    // afterwards nothing more of its run reaches the database from here.
    void settle(const QString& examPath);

    // The exam's kept run, once everything handed in before is written.
    KeptRead find(const QString& examPath);
    // Removes the exam's kept run, and drops its states not yet written.
    exam::Status discard(const QString& examPath);

    // The first failure, handed out once: keeping the run is told once per
    // program start, with the memory's other failures.
    std::optional<QString> takeFailureMessage();

  private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace memory
