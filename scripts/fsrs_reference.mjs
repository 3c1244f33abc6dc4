#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes the reference table the memory model is tested against
// (tests/core/memory/fsrs_reference.json): review sequences scheduled by the
// ts-fsrs package's long-term scheduler (version 5, default FSRS-6 weights,
// retention 0.9, no fuzz, no short-term steps). Right is Good, wrong Again.
// Each sequence ends with probes of the recall after its last review: at the
// whole days the scheduler counts, and at the true elapsed time (ms / 86400000
// days, "elapsed"), as the forecast takes it, both from the package's own
// forgetting_curve.
//
// It is run once, by hand, whenever the table is to be made again; the tests
// and CI only read the table. Outside the repository:
//
//   mkdir -p /tmp/tsfsrs && (cd /tmp/tsfsrs && npm install ts-fsrs@5.4.2)
//   node scripts/fsrs_reference.mjs /tmp/tsfsrs > tests/core/memory/fsrs_reference.json
//
// The first argument is the folder that holds node_modules/ts-fsrs. A second,
// 21 weights separated by commas, schedules with those weights instead of the
// defaults; the table then names them ("weights"). The table of other weights
// in tests/core/memory was made with
//
//   node scripts/fsrs_reference.mjs /tmp/tsfsrs \
//     0.4,0.9,2.5,10.0,6.8,0.5,2.2,0.01,1.6,0.12,1.0,1.8,0.08,0.3,1.4,0.5,2.0,0.6,0.15,0.1,0.25 \
//     > tests/core/memory/fsrs_reference_weights.json
//
// Every time is UTC: the package counts elapsed days between UTC dates, which
// agree with local dates only under TZ=UTC, the zone the table test runs in.

import { createRequire } from "node:module";
import path from "node:path";

import { generator } from "./seeded_random.mjs";

const folder = process.argv[2] ?? "/tmp/tsfsrs";
const require = createRequire(path.join(path.resolve(folder), "package.json"));
const tsfsrs = require("ts-fsrs");
const { fsrs, createEmptyCard, Rating, dateDiffInDays } = tsfsrs;

const weights = process.argv[3] ? process.argv[3].split(",").map(Number) : null;
const scheduler = fsrs({
  ...(weights ? { w: weights } : {}),
  enable_fuzz: false,
  enable_short_term: false,
});

const HOUR = 60 * 60 * 1000;
const DAY = 24 * HOUR;

// Schedules `steps` ([time in ms, right], in time order) and adds probes of
// the recall after the last review.
function sequence(name, steps, probeOffsets, trueOffsets = trueProbes) {
  let card = createEmptyCard(new Date(steps[0][0]));
  const reviews = [];
  for (const [at, right] of steps) {
    const when = new Date(at);
    const before = card;
    const elapsed = before.last_review ? dateDiffInDays(before.last_review, when) : 0;
    const recallBefore = before.last_review
      ? scheduler.forgetting_curve(elapsed, before.stability)
      : null;
    card = scheduler.next(card, when, right ? Rating.Good : Rating.Again).card;
    reviews.push({
      at,
      right,
      elapsed_days: elapsed,
      recall_before: recallBefore,
      stability: card.stability,
      difficulty: card.difficulty,
      due: card.due.getTime(),
    });
  }
  const last = card.last_review;
  const probes = probeOffsets.map((offset) => {
    const at = last.getTime() + offset;
    const days = dateDiffInDays(last, new Date(at));
    return { at, days, recall: scheduler.forgetting_curve(days, card.stability) };
  });
  const fractional = trueOffsets.map((offset) => {
    const at = last.getTime() + offset;
    const elapsed = offset / DAY;
    return { at, elapsed, recall: scheduler.forgetting_curve(elapsed, card.stability) };
  });
  return { name, reviews, probes, fractional };
}

// Each review on the day the one before made it due, at the same time of day.
function onDueDays(start, outcomes) {
  const steps = [];
  let card = createEmptyCard(new Date(start));
  let at = start;
  for (const right of outcomes) {
    steps.push([at, right]);
    card = scheduler.next(card, new Date(at), right ? Rating.Good : Rating.Again).card;
    at = card.due.getTime();
  }
  return steps;
}

// Reviews `gaps` (ms) apart.
function withGaps(start, gaps, outcomes) {
  const steps = [];
  let at = start;
  outcomes.forEach((right, i) => {
    if (i > 0) at += gaps[i - 1];
    steps.push([at, right]);
  });
  return steps;
}

const start = Date.UTC(2026, 0, 5, 9, 0, 0);
const probes = [0, 3 * HOUR, DAY, 15 * HOUR + 7 * DAY, 30 * DAY, 400 * DAY];
// Moments at the true elapsed time: a minute, hours of the same day, and days
// with their hours.
const trueProbes = [60 * 1000, 5 * HOUR + 17 * 60 * 1000, 36 * HOUR, 7 * DAY + 3 * HOUR, 45 * DAY + 6 * HOUR];
const G = true;
const A = false;
const list = [];

// Hand-made sequences for the cases that matter most.
list.push(sequence("one good", [[start, G]], probes));
list.push(sequence("one again", [[start, A]], probes));
for (let n = 2; n <= 5; ++n) {
  list.push(sequence(`${n - 1} good on due days (box ${n})`, onDueDays(start, Array(n - 1).fill(G)), probes));
}
list.push(sequence("twenty good on due days", onDueDays(start, Array(20).fill(G)), probes));
list.push(sequence("good, then again on the due day, repeated", onDueDays(start, [G, A, G, A, G, A, G, G, G]), probes));
list.push(sequence("same day, good twice", withGaps(start, [2 * HOUR], [G, G]), probes));
list.push(sequence("same day, again then good", withGaps(start, [10 * 60 * 1000, 20 * 60 * 1000], [A, G, G]), probes));
list.push(sequence("same day, good then again", withGaps(start, [HOUR, HOUR], [G, A, A]), probes));
list.push(sequence(
  "across midnight: an hour apart but a day later",
  [[Date.UTC(2026, 1, 1, 23, 30), G], [Date.UTC(2026, 1, 2, 0, 30), G], [Date.UTC(2026, 1, 4, 23, 59, 59), A], [Date.UTC(2026, 1, 5, 0, 0, 1), G]],
  probes,
));
list.push(sequence("a long gap after learning", withGaps(start, [DAY, 3 * DAY, 400 * DAY], [G, G, G, G]), probes));
list.push(sequence("a long gap, forgotten", withGaps(start, [DAY, 3 * DAY, 700 * DAY], [G, G, G, A]), probes));
list.push(sequence("many lapses", withGaps(start, Array(14).fill(DAY), Array(15).fill(A)), probes));
list.push(sequence("lapses then recovery", withGaps(start, [DAY, DAY, DAY, 2 * DAY, 4 * DAY, 9 * DAY, 20 * DAY, 45 * DAY], [A, A, A, G, G, G, G, G, G]), probes));
list.push(sequence("early reviews, before due", withGaps(start, [HOUR * 5, DAY, DAY, DAY, DAY], [G, G, G, G, G, G]), probes));
list.push(sequence("again after a long good run", onDueDays(start, [...Array(8).fill(G), A, A, G]), probes));

// Random sequences: mixed outcomes and gaps from minutes to years.
const random = generator(20261213);
for (let s = 0; s < 24; ++s) {
  const length = 2 + Math.floor(random() * 18);
  const lapseShare = [0.1, 0.3, 0.6][s % 3];
  const steps = [];
  let at = start + Math.floor(random() * 300) * DAY + Math.floor(random() * DAY);
  for (let i = 0; i < length; ++i) {
    if (i > 0) {
      const kind = random();
      let gap;
      if (kind < 0.2) gap = Math.floor(random() * 6 * HOUR);  // often the same day
      else if (kind < 0.75) gap = Math.floor(random() * 12 * DAY);
      else if (kind < 0.95) gap = Math.floor((10 + random() * 90) * DAY);
      else gap = Math.floor((200 + random() * 1500) * DAY);
      at += Math.floor(gap / 1000) * 1000;  // whole seconds
    }
    steps.push([at, random() >= lapseShare]);
  }
  list.push(sequence(`random ${s + 1}`, steps, probes));
}

// One review or probe a line, so that a change to the table reads well in a diff.
const lines = [
  "{",
  `"reference": ${JSON.stringify(`ts-fsrs ${tsfsrs.FSRSVersion}, long-term scheduler, no fuzz`)},`,
  ...(weights ? [`"weights": ${JSON.stringify(weights)},`] : []),
  `"times": "milliseconds since the epoch, UTC",`,
  `"sequences": [`,
];
list.forEach((s, i) => {
  lines.push(` {"name": ${JSON.stringify(s.name)},`);
  lines.push(`  "reviews": [`);
  s.reviews.forEach((r, j) => lines.push(`   ${JSON.stringify(r)}${j + 1 < s.reviews.length ? "," : ""}`));
  lines.push(`  ],`);
  lines.push(`  "probes": [`);
  s.probes.forEach((p, j) => lines.push(`   ${JSON.stringify(p)}${j + 1 < s.probes.length ? "," : ""}`));
  lines.push(`  ],`);
  lines.push(`  "fractional": [`);
  s.fractional.forEach((p, j) => lines.push(`   ${JSON.stringify(p)}${j + 1 < s.fractional.length ? "," : ""}`));
  lines.push(`  ]}${i + 1 < list.length ? "," : ""}`);
});
lines.push("]", "}");
process.stdout.write(lines.join("\n") + "\n");
