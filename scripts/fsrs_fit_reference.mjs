#!/usr/bin/env node
// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes the fixture the weight fit is tested against
// (tests/core/memory/fit/fit_reference.json): a few review logs of simulated
// students, and the log loss that the reference optimizer (the npm package
// @open-spaced-repetition/binding, version 0.5) reaches on each: it fits the
// weights to every item of the log, without short-term steps, and evaluates
// them on the same items. Right is Good, wrong Again; every review is at least
// a day after the one before, where both models agree.
//
// It is run once, by hand, whenever the fixture is to be made again; the tests
// and CI only read the fixture. Outside the repository:
//
//   mkdir -p /tmp/fsrsbind && (cd /tmp/fsrsbind && npm install @open-spaced-repetition/binding@0.5.0)
//   node scripts/fsrs_fit_reference.mjs /tmp/fsrsbind > tests/core/memory/fit/fit_reference.json
//
// The first argument is the folder that holds node_modules/@open-spaced-repetition.

import { createRequire } from "node:module";
import path from "node:path";

import { generator } from "./seeded_random.mjs";

const folder = process.argv[2] ?? "/tmp/fsrsbind";
const require = createRequire(path.join(path.resolve(folder), "package.json"));
const binding = require("@open-spaced-repetition/binding");
const { computeParameters, FSRSBinding, FSRSBindingItem, FSRSBindingReview, BindingMemoryState } = binding;

const DEFAULTS = [
  0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796,
  1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542,
];

// A student of weights `w`: each question first asked on a day of the first
// ten months, then again around when it falls due until the year ends.
function simulate(w, questions, seed) {
  const random = generator(seed);
  const model = new FSRSBinding(w);
  const decay = -w[20];
  const factor = Math.pow(0.9, 1 / decay) - 1;
  const reviews = [];
  for (let q = 0; q < questions; ++q) {
    let day = Math.floor(random() * 292);
    let state = null;
    let last = -1;
    while (day < 365) {
      const elapsed = last < 0 ? 0 : day - last;
      const recall = state ? Math.pow(1 + (factor * elapsed) / state.stability, decay) : 0;
      const right = random() < recall;
      const next = model.nextStates(state, 0.9, elapsed);
      state = (right ? next.good : next.again).memory;
      reviews.push([q, day, right ? 1 : 0]);
      last = day;
      const interval = Math.max(1, Math.round(state.stability)) * (0.3 + 2.2 * random());
      day += Math.max(1, Math.round(interval));
    }
  }
  return reviews;
}

// One item a review after the first of its question, in the order of their days.
function itemsOf(reviews) {
  const byQuestion = new Map();
  const items = [];
  for (const [q, day, right] of reviews) {
    const list = byQuestion.get(q) ?? [];
    if (list.length > 0) items.push({ day, q, reviews: [...list, [day, right]] });
    list.push([day, right]);
    byQuestion.set(q, list);
  }
  items.sort((a, b) => a.day - b.day);
  return items.map(
    (item) =>
      new FSRSBindingItem(
        item.reviews.map(([day, right], i) =>
          new FSRSBindingReview(right ? 3 : 1, i === 0 ? 0 : day - item.reviews[i - 1][0]),
        ),
      ),
  );
}

const changed = [...DEFAULTS];
Object.assign(changed, { 0: 0.5, 2: 4.0, 4: 5.5, 6: 2.0, 8: 1.4, 9: 0.25, 10: 1.1, 11: 1.8, 13: 0.35, 14: 1.2, 20: 0.35 });
const logs = [
  { name: "a student of the default weights", reviews: simulate(DEFAULTS, 600, 11) },
  { name: "a student who forgets faster", reviews: simulate(changed, 600, 12) },
  { name: "a short log", reviews: simulate(changed, 60, 13) },
];

const lines = ["{", `"reference": "@open-spaced-repetition/binding 0.5.0, no short-term steps",`,
  `"reviews": "[question, day, right], in the order of their days per question",`, `"logs": [`];
for (const [i, log] of logs.entries()) {
  const items = itemsOf(log.reviews);
  process.stderr.write(`${log.name}: ${items.length} items\n`);
  const weights = await computeParameters(items, { enableShortTerm: false });
  const evaluation = new FSRSBinding(weights).evaluate(items);
  lines.push(` {"name": ${JSON.stringify(log.name)},`);
  lines.push(`  "items": ${items.length},`);
  lines.push(`  "log_loss": ${evaluation.logLoss},`);
  lines.push(`  "weights": ${JSON.stringify(weights)},`);
  lines.push(`  "reviews": ${JSON.stringify(log.reviews)}}${i + 1 < logs.length ? "," : ""}`);
}
lines.push("]", "}");
process.stdout.write(lines.join("\n") + "\n");
