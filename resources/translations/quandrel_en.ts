<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Calibration</name>
    <message numerus="yes">
        <source>Of %n run(s) given a pass chance of 80 % or more, %1 passed</source>
        <translation>
            <numerusform>Of %n run given a pass chance of 80 % or more, %1 passed</numerusform>
            <numerusform>Of %n runs given a pass chance of 80 % or more, %1 passed</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalibrationPanel</name>
    <message numerus="yes">
        <source>Calibration shows after 100 answered questions of Runs; %n so far</source>
        <translation>
            <numerusform>Calibration shows after 100 answered questions of Runs; %n so far</numerusform>
            <numerusform>Calibration shows after 100 answered questions of Runs; %n so far</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message numerus="yes">
        <source>--questions does not apply: the blueprint of %1 draws %n question(s) per run</source>
        <translation>
            <numerusform>--questions does not apply: the blueprint of %1 draws %n question per run</numerusform>
            <numerusform>--questions does not apply: the blueprint of %1 draws %n questions per run</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported %n question(s), skipped %1</source>
        <translation>
            <numerusform>Imported %n question, skipped %1</numerusform>
            <numerusform>Imported %n questions, skipped %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n question(s) had no explanation and were given one</source>
        <translation>
            <numerusform>%1: %n question had no explanation and was given one</numerusform>
            <numerusform>%1: %n questions had no explanation and were given one</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n topic(s) found</source>
        <translation>
            <numerusform>%1: %n topic found</numerusform>
            <numerusform>%1: %n topics found</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n question(s) have no topic</source>
        <translation>
            <numerusform>%1: %n question has no topic</numerusform>
            <numerusform>%1: %n questions have no topic</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %n question(s), skipped %1</source>
        <translation>
            <numerusform>Exported %n question, skipped %1</numerusform>
            <numerusform>Exported %n questions, skipped %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n question(s)</source>
        <translation>
            <numerusform>%1 has %n question</numerusform>
            <numerusform>%1 has %n questions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: the blueprint draws %n question(s) a run</source>
        <translation>
            <numerusform>%1: the blueprint draws %n question a run</numerusform>
            <numerusform>%1: the blueprint draws %n questions a run</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n topic(s) found, %2 with the levels above them</source>
        <translation>
            <numerusform>%1: %n topic found, %2 with the levels above them</numerusform>
            <numerusform>%1: %n topics found, %2 with the levels above them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the name is longer than %n character(s)</source>
        <translation>
            <numerusform>the name is longer than %n character</numerusform>
            <numerusform>the name is longer than %n characters</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Interchange</name>
    <message numerus="yes">
        <source>%n package entry(s) left out: names that leave the package, or links</source>
        <translation>
            <numerusform>%n package entry left out: names that leave the package, or links</numerusform>
            <numerusform>%n package entries left out: names that leave the package, or links</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message numerus="yes">
        <source>and %n more line(s)</source>
        <translation>
            <numerusform>and %n more line</numerusform>
            <numerusform>and %n more lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record the %n answer(s) in %1 as a Run?

Yes: a Run, judged by the pass mark, its forecast kept. No: Practice.</source>
        <translation>
            <numerusform>Record the %n answer in %1 as a Run?

Yes: a Run, judged by the pass mark, its forecast kept. No: Practice.</numerusform>
            <numerusform>Record the %n answers in %1 as a Run?

Yes: a Run, judged by the pass mark, its forecast kept. No: Practice.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrintTexts</name>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message numerus="yes">
        <source>Topics found: %1, %n with the levels above them</source>
        <translation>
            <numerusform>Topics found: %1, %n with the levels above them</numerusform>
            <numerusform>Topics found: %1, %n with the levels above them</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Topics</name>
    <message numerus="yes">
        <source>%n question(s) of this exam lost their topic: they were changed or removed by another program.</source>
        <translation>
            <numerusform>%n question of this exam lost its topic: it was changed or removed by another program.</numerusform>
            <numerusform>%n questions of this exam lost their topic: they were changed or removed by another program.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: Per run is above the %n question(s) under it.</source>
        <translation>
            <numerusform>%1: Per run is above the %n question under it.</numerusform>
            <numerusform>%1: Per run is above the %n questions under it.</numerusform>
        </translation>
    </message>
</context>
</TS>
