<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Quandrel is the program engine of the Quandrel Project. Use this program to create and run your own practice exams on any subject.</source>
        <translation>Quandrel ist das Programm des Quandrel-Projekts. Mit ihm erstellen Sie eigene Übungsprüfungen zu jedem Fach und absolvieren sie.</translation>
    </message>
    <message>
        <source>Quandrel is the program engine of the Quandrel Project. Use this program to create and run your own practice exams on any subject. Visit the Quandrel Project website to download exams by other users, or to submit your own exam to share with others.</source>
        <translation>Quandrel ist das Programm des Quandrel-Projekts. Mit ihm erstellen Sie eigene Übungsprüfungen zu jedem Fach und absolvieren sie. Auf der Website des Quandrel-Projekts finden Sie Prüfungen anderer Nutzer und können Ihre eigenen mit anderen teilen.</translation>
    </message>
    <message>
        <source>Click here to visit the website</source>
        <translation>Hier klicken, um die Website zu besuchen</translation>
    </message>
    <message>
        <source>Free to share</source>
        <translation>Freie Software</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>Quandrel is free software under the GNU General Public License, version 3 or later: you may share and change it. It comes with no warranty.</source>
        <translation>Quandrel ist freie Software unter der GNU General Public License, Version 3 oder später: Sie dürfen es weitergeben und ändern. Es gibt keine Gewährleistung.</translation>
    </message>
</context>
<context>
    <name>AnswerWindow</name>
    <message>
        <source>Show Answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>Antwort:</translation>
    </message>
    <message>
        <source>Explanation</source>
        <translation>Erklärung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>Answer: </source>
        <translation>Antwort: </translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>Over your last %1 runs the forecast was off by %2 points on average</source>
        <translation>Bei Ihren letzten %1 Durchläufen lag die Vorhersage im Schnitt um %2 Prozentpunkte daneben</translation>
    </message>
    <message>
        <source>No run was given a pass chance of 80 % or more</source>
        <translation>Für keinen Durchlauf wurde eine Bestehenschance ab 80&#xa0;% vorhergesagt</translation>
    </message>
    <message numerus="yes">
        <source>Of %n run(s) given a pass chance of 80 % or more, %1 passed</source>
        <translation>
            <numerusform>Von %n Durchlauf mit vorhergesagter Bestehenschance ab 80&#xa0;% bestanden: %1</numerusform>
            <numerusform>Von %n Durchläufen mit vorhergesagter Bestehenschance ab 80&#xa0;% bestanden: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The share passed lies between %1 % and %2 % (90 % interval)</source>
        <translation>Die wahre Bestehensquote solcher Durchläufe liegt zwischen %1&#xa0;% und %2&#xa0;% (90-%-Intervall)</translation>
    </message>
</context>
<context>
    <name>CalibrationPanel</name>
    <message>
        <source>%1 %</source>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Forecasts of single questions against what came true</source>
        <translation>Vorhersagen einzelner Fragen und was eingetroffen ist</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Vorhersage</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Fragen</translation>
    </message>
    <message>
        <source>Mean forecast</source>
        <translation>Mittlere Vorhersage</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Reliability of the forecasts</source>
        <translation>Verlässlichkeit der Vorhersagen</translation>
    </message>
    <message>
        <source>Forecast came true</source>
        <translation>Vorhersage eingetroffen</translation>
    </message>
    <message>
        <source>Right, by forecast</source>
        <translation>Richtig, nach Vorhersage</translation>
    </message>
    <message>
        <source>Forecast (%)</source>
        <translation>Vorhersage (%)</translation>
    </message>
    <message>
        <source>Right (%)</source>
        <translation>Richtig (%)</translation>
    </message>
    <message numerus="yes">
        <source>Calibration shows after 100 answered questions of Runs; %n so far</source>
        <translation>
            <numerusform>Die Kalibrierung erscheint nach 100 beantworteten Fragen aus Durchläufen mit „Starten“; bisher %n</numerusform>
            <numerusform>Die Kalibrierung erscheint nach 100 beantworteten Fragen aus Durchläufen mit „Starten“; bisher %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1–%2 %</source>
        <translation>%1–%2&#xa0;%</translation>
    </message>
    <message>
        <source>%1–100 %</source>
        <translation>%1–100&#xa0;%</translation>
    </message>
    <message>
        <source>Answers in Runs checked against their forecast: %1</source>
        <translation>Antworten aus Durchläufen mit „Starten“, mit ihrer Vorhersage verglichen: %1</translation>
    </message>
    <message>
        <source>Brier score %1 (a forecast from your first-try rate alone: %2)</source>
        <translation>Brier-Score %1 (eine Vorhersage allein aus Ihrer Grundrate: %2)</translation>
    </message>
    <message>
        <source>Log loss %1 (a forecast from your first-try rate alone: %2)</source>
        <translation>Log-Loss %1 (eine Vorhersage allein aus Ihrer Grundrate: %2)</translation>
    </message>
    <message>
        <source>Skill %1 (above 0: better than guessing from your first-try rate)</source>
        <translation>Güte %1 (über 0: besser als eine Vorhersage allein aus Ihrer Grundrate)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Replace the target if it exists.</source>
        <translation>Das Ziel ersetzen, wenn es bereits vorhanden ist.</translation>
    </message>
    <message>
        <source>The exam&apos;s name (default: the source&apos;s base name).</source>
        <translation>Der Name der Prüfung (Standard: der Basisname der Quelle).</translation>
    </message>
    <message>
        <source>The exam&apos;s author (default: the source&apos;s base name).</source>
        <translation>Der Autor der Prüfung (Standard: der Basisname der Quelle).</translation>
    </message>
    <message>
        <source>The exam&apos;s version (default: empty).</source>
        <translation>Die Version der Prüfung (Standard: leer).</translation>
    </message>
    <message>
        <source>The exam&apos;s description (default: &quot;Imported from&quot; and the source&apos;s name).</source>
        <translation>Die Beschreibung der Prüfung (Standard: „Importiert aus“ und der Name der Quelle).</translation>
    </message>
    <message>
        <source>Read the exam&apos;s description, which may run over several lines, from a UTF-8 text file.</source>
        <translation>Die Beschreibung der Prüfung, auch über mehrere Zeilen, aus einer UTF-8-Textdatei lesen.</translation>
    </message>
    <message>
        <source>The passing score in percent (default: 70).</source>
        <translation>Die Bestehensgrenze in Prozent (Standard: 70).</translation>
    </message>
    <message>
        <source>The number of questions on a run (default: all imported, at most 32767).</source>
        <translation>Die Anzahl der Fragen je Durchlauf (Standard: alle importierten, höchstens 32767).</translation>
    </message>
    <message>
        <source>The time limit in minutes (default: 60).</source>
        <translation>Das Zeitlimit in Minuten (Standard: 60).</translation>
    </message>
    <message>
        <source>Run &quot;quandrel --help&quot; for help.</source>
        <translation>Mit quandrel --help wird die Hilfe angezeigt.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>expected: %1</source>
        <translation>erwartet: %1</translation>
    </message>
    <message>
        <source>%1 exists already; add --force to replace it.</source>
        <translation>%1 ist bereits vorhanden; mit --force wird die Datei ersetzt.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is longer than the %2 characters it may have.</source>
        <translation>„%1“ ist länger als die erlaubten %2 Zeichen.</translation>
    </message>
    <message>
        <source>quandrel import SOURCE EXAM.dat [options]</source>
        <translation>quandrel import QUELLE PRÜFUNG.dat [Optionen]</translation>
    </message>
    <message>
        <source>Makes an exam of a question bank.</source>
        <translation>Erstellt aus einem Fragenkatalog eine Prüfung.</translation>
    </message>
    <message>
        <source>unknown format &quot;%1&quot;</source>
        <translation>unbekanntes Format „%1“</translation>
    </message>
    <message>
        <source>give --description or --description-file, not both</source>
        <translation>--description oder --description-file angeben, nicht beides</translation>
    </message>
    <message>
        <source>cannot tell the format of %1; name it with --format</source>
        <translation>das Format von %1 ist unklar; mit --format angeben</translation>
    </message>
    <message>
        <source>%1: no question could be imported</source>
        <translation>%1: es konnte keine Frage importiert werden</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n question(s), skipped %1</source>
        <translation>
            <numerusform>%n Frage importiert, %1 übersprungen</numerusform>
            <numerusform>%n Fragen importiert, %1 übersprungen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: a run needs at least two questions; add more in the editor</source>
        <translation>%1: ein Durchlauf braucht mindestens zwei Fragen; fügen Sie unter „Bearbeiten“ weitere hinzu</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n question(s) had no explanation and were given one</source>
        <translation>
            <numerusform>%1: %n Frage hatte keine Erklärung und bekam eine</numerusform>
            <numerusform>%1: %n Fragen hatten keine Erklärung und bekamen eine</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n topic(s) found</source>
        <translation>
            <numerusform>%1: %n Thema gefunden</numerusform>
            <numerusform>%1: %n Themen gefunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n question(s) have no topic</source>
        <translation>
            <numerusform>%1: %n Frage hat kein Thema</numerusform>
            <numerusform>%1: %n Fragen haben kein Thema</numerusform>
        </translation>
    </message>
    <message>
        <source>quandrel export EXAM.dat TARGET [options]</source>
        <translation>quandrel export PRÜFUNG.dat ZIEL [Optionen]</translation>
    </message>
    <message>
        <source>Writes an exam&apos;s questions to a question bank.</source>
        <translation>Schreibt die Fragen einer Prüfung in einen Fragenkatalog.</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n question(s), skipped %1</source>
        <translation>
            <numerusform>%n Frage exportiert, %1 übersprungen</numerusform>
            <numerusform>%n Fragen exportiert, %1 übersprungen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: no question could be exported</source>
        <translation>%1: es konnte keine Frage exportiert werden</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Die Version des Programms anzeigen.</translation>
    </message>
    <message>
        <source>unexpected arguments: %1</source>
        <translation>unerwartete Argumente: %1</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>quandrel stats EXAM.dat [options]</source>
        <translation>quandrel stats PRÜFUNG.dat [Optionen]</translation>
    </message>
    <message>
        <source>Prints what the question memory holds of each of an exam&apos;s questions, as CSV.</source>
        <translation>Gibt als CSV aus, was das Fragengedächtnis über jede Frage der Prüfung weiß.</translation>
    </message>
    <message>
        <source>The question memory to read (default: %1).</source>
        <translation>Das zu lesende Fragengedächtnis (Standard: %1).</translation>
    </message>
    <message>
        <source>The moment the recall is worked out for, as 2027-01-14 (at the exam&apos;s time of day, 09:00 unless set) or 2027-01-14T10:00 (default: now).</source>
        <translation>Der Zeitpunkt, für den die Abrufwahrscheinlichkeit berechnet wird, als 2027-01-14 (zur Uhrzeit der Prüfung, standardmäßig 09:00) oder 2027-01-14T10:00 (Standard: jetzt).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date such as 2027-01-14 or 2027-01-14T10:00</source>
        <translation>„%1“ ist kein Datum wie 2027-01-14 oder 2027-01-14T10:00</translation>
    </message>
    <message>
        <source>Usage:
  quandrel [EXAM.dat]                        start the program, with that exam loaded
  quandrel import SOURCE EXAM.dat [options]  make an exam of a question bank
  quandrel export EXAM.dat TARGET [options]  write an exam&apos;s questions to a bank
  quandrel stats EXAM.dat [options]          print what the question memory holds
                                             of an exam&apos;s questions, as CSV
  quandrel forecast EXAM.dat [options]       print the forecast of a run on a day,
                                             as CSV
  quandrel calibration EXAM.dat [options]    print how the forecasts of single
                                             questions came true, as CSV
  quandrel fit [options]                     fit the memory&apos;s weights to the
                                             student&apos;s reviews, as CSV
  quandrel topics EXAM.dat [options]         print the tree of an exam&apos;s topics,
                                             with its questions under each and its
                                             blueprint, as CSV, or set the blueprint

Formats: GIFT (.gift, .txt), Moodle XML (.xml), Aiken (.txt), CSV (.csv), QTI 1.2
and 2.1 (.zip, .xml; export: QTI 2.1 or, with --format canvas, Canvas QTI 1.2).
Run &quot;quandrel import --help&quot;, &quot;quandrel export --help&quot;, &quot;quandrel stats --help&quot;,
&quot;quandrel forecast --help&quot;, &quot;quandrel calibration --help&quot;,
&quot;quandrel fit --help&quot; or &quot;quandrel topics --help&quot; for the options.

Exit status: 0 the target was written (stats, forecast, calibration, fit,
topics: printed), 1 nothing was written (stats, forecast, calibration, fit,
topics: the exam, its topics file or the question memory cannot be read,
fit&apos;s weights cannot be kept, or a blueprint breaks its rules), 2 a usage
error.
</source>
        <translation>Aufruf:
  quandrel [PRÜFUNG.dat]
      das Programm mit dieser Prüfung starten
  quandrel import QUELLE PRÜFUNG.dat [Optionen]
      eine Prüfung aus einem Fragenkatalog erstellen
  quandrel export PRÜFUNG.dat ZIEL [Optionen]
      die Fragen einer Prüfung in einen Fragenkatalog schreiben
  quandrel stats PRÜFUNG.dat [Optionen]
      als CSV ausgeben, was das Fragengedächtnis über die Fragen weiß
  quandrel forecast PRÜFUNG.dat [Optionen]
      als CSV die Vorhersage für einen Durchlauf an einem Tag ausgeben
  quandrel calibration PRÜFUNG.dat [Optionen]
      als CSV ausgeben, wie die Vorhersagen einzelner Fragen eingetroffen sind
  quandrel fit [Optionen]
      die Gewichte des Gedächtnisses an die eigenen Antworten anpassen und das
      Ergebnis als CSV ausgeben
  quandrel topics PRÜFUNG.dat [Optionen]
      als CSV den Baum der Themen einer Prüfung mit ihren Fragen und ihrem
      Prüfungsplan ausgeben oder den Prüfungsplan setzen

Formate: GIFT (.gift, .txt), Moodle XML (.xml), Aiken (.txt), CSV (.csv),
QTI 1.2 und 2.1 (.zip, .xml; Export: QTI 2.1 oder, mit --format canvas,
Canvas QTI 1.2). Die Optionen eines Befehls nennt seine Hilfe:
quandrel import --help, quandrel export --help, quandrel stats --help,
quandrel forecast --help, quandrel calibration --help, quandrel fit --help
und quandrel topics --help.

Rückgabewert: 0 das Ziel wurde geschrieben (stats, forecast, calibration, fit,
topics: ausgegeben), 1 nichts wurde geschrieben (stats, forecast, calibration,
fit, topics: die Prüfung, ihre Themendatei oder das Fragengedächtnis ist nicht
lesbar, fit kann die Gewichte nicht speichern, oder ein Prüfungsplan verstößt
gegen seine Regeln), 2 ein Fehler im Aufruf.
</translation>
    </message>
    <message>
        <source>quandrel fit [options]</source>
        <translation>quandrel fit [Optionen]</translation>
    </message>
    <message>
        <source>The question memory to fit (default: %1).</source>
        <translation>Das anzupassende Fragengedächtnis (Standard: %1).</translation>
    </message>
    <message>
        <source>Fit and evaluate, but write nothing.</source>
        <translation>Anpassen und bewerten, aber nichts schreiben.</translation>
    </message>
    <message>
        <source>After the row, print the 21 weights then in force on one line.</source>
        <translation>Nach der Zeile die 21 danach geltenden Gewichte in einer Zeile ausgeben.</translation>
    </message>
    <message>
        <source>quandrel calibration EXAM.dat [options]</source>
        <translation>quandrel calibration PRÜFUNG.dat [Optionen]</translation>
    </message>
    <message>
        <source>quandrel forecast EXAM.dat [options]</source>
        <translation>quandrel forecast PRÜFUNG.dat [Optionen]</translation>
    </message>
    <message>
        <source>Prints the forecast of a run of an exam on a day, from the question memory, as CSV.</source>
        <translation>Gibt als CSV die Vorhersage für einen Durchlauf der Prüfung an einem bestimmten Tag aus, berechnet aus dem Fragengedächtnis.</translation>
    </message>
    <message>
        <source>The day, as 2027-01-14 (at the exam&apos;s time of day, 09:00 unless set) or 2027-01-14T10:00 (default: the exam date, else now).</source>
        <translation>Der Tag, als 2027-01-14 (zur Uhrzeit der Prüfung, standardmäßig 09:00) oder 2027-01-14T10:00 (Standard: das Prüfungsdatum, sonst jetzt).</translation>
    </message>
    <message>
        <source>The number of questions of the run (default: the exam&apos;s questions per run). An exam with a blueprint draws by it alone.</source>
        <translation>Die Anzahl der Fragen des Durchlaufs (Standard: die Fragen je Prüfung). Bei einer Prüfung mit Prüfungsplan bestimmt allein dieser die Fragen.</translation>
    </message>
    <message>
        <source>Print a row per node of the exam&apos;s blueprint instead: the questions drawn there, those expected right and lost, and the chance of meeting its At least.</source>
        <translation>Stattdessen eine Zeile je Thema des Prüfungsplans ausgeben: die dort gezogenen Fragen, die voraussichtlich richtigen und verlorenen und die Chance, den Wert „Mindestens“ zu erreichen.</translation>
    </message>
    <message numerus="yes">
        <source>--questions does not apply: the blueprint of %1 draws %n question(s) per run</source>
        <translation>
            <numerusform>--questions gilt hier nicht: der Prüfungsplan von %1 zieht %n Frage je Durchlauf</numerusform>
            <numerusform>--questions gilt hier nicht: der Prüfungsplan von %1 zieht %n Fragen je Durchlauf</numerusform>
        </translation>
    </message>
    <message>
        <source>not a date: %1 (write it as 2027-01-14)</source>
        <translation>kein Datum: %1 (Format: 2027-01-14)</translation>
    </message>
    <message>
        <source>the date %1 has passed</source>
        <translation>das Datum %1 liegt in der Vergangenheit</translation>
    </message>
    <message>
        <source>not a number of questions: %1</source>
        <translation>keine gültige Fragenzahl: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n question(s)</source>
        <translation>
            <numerusform>%1 hat %n Frage</numerusform>
            <numerusform>%1 hat %n Fragen</numerusform>
        </translation>
    </message>
    <message>
        <source>format</source>
        <comment>option value</comment>
        <translation>Format</translation>
    </message>
    <message>
        <source>text</source>
        <comment>option value</comment>
        <translation>Text</translation>
    </message>
    <message>
        <source>file</source>
        <comment>option value</comment>
        <translation>Datei</translation>
    </message>
    <message>
        <source>percent</source>
        <comment>option value</comment>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>count</source>
        <comment>option value</comment>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>minutes</source>
        <comment>option value</comment>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>date</source>
        <comment>option value, a day or a moment</comment>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <source>The format: gift, xml, aiken, csv, qti (QTI 1.2 or 2.1 on import, a QTI 2.1 package on export) or canvas (a Canvas QTI 1.2 package, export only). Without it the file&apos;s extension decides.</source>
        <translation>Das Format: gift, xml, aiken, csv, qti (beim Import QTI 1.2 oder 2.1, beim Export ein QTI-2.1-Paket) oder canvas (ein Canvas-QTI-1.2-Paket, nur beim Export). Ohne Angabe entscheidet die Dateiendung.</translation>
    </message>
    <message>
        <source>quandrel topics EXAM.dat [options]</source>
        <translation>quandrel topics PRÜFUNG.dat [Optionen]</translation>
    </message>
    <message>
        <source>Prints the tree of an exam&apos;s topics, from the topics file beside it, as CSV: a row per topic at every level, parents first, with the number of questions at it or under it, and its Per run and At least in the blueprint. With --blueprint, or --each and --level, sets the blueprint instead and writes the topics file.</source>
        <translation>Gibt den Baum der Themen einer Prüfung aus der Themendatei neben ihr als CSV aus: eine Zeile je Thema auf jeder Ebene, übergeordnete zuerst, mit der Zahl der Fragen darin oder darunter und seinen Werten bei „Je Durchlauf“ und „Mindestens“ im Prüfungsplan. Mit --blueprint oder mit --each und --level setzt der Befehl stattdessen den Prüfungsplan und schreibt die Themendatei.</translation>
    </message>
    <message>
        <source>Set the blueprint so that a run draws this many questions from every topic of the level --level names, and from no other topic.</source>
        <translation>Den Prüfungsplan so setzen, dass ein Durchlauf so viele Fragen aus jedem Thema der mit --level genannten Ebene zieht und aus keinem anderen Thema.</translation>
    </message>
    <message>
        <source>The level of --each: 1 is the top.</source>
        <translation>Die Ebene zu --each: 1 ist die oberste.</translation>
    </message>
    <message>
        <source>level</source>
        <comment>option value</comment>
        <translation>Ebene</translation>
    </message>
    <message>
        <source>give --blueprint or --each, not both</source>
        <translation>--blueprint oder --each angeben, nicht beides</translation>
    </message>
    <message>
        <source>--each and --level go together</source>
        <translation>--each und --level gehören zusammen</translation>
    </message>
    <message>
        <source>not a level: %1 (1 is the top)</source>
        <translation>keine Ebene: %1 (1 ist die oberste)</translation>
    </message>
    <message>
        <source>%1 has no topic at level %2</source>
        <translation>%1 hat kein Thema auf Ebene %2</translation>
    </message>
    <message>
        <source>the row names no topic</source>
        <translation>die Zeile nennt kein Thema</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no topic of %2</source>
        <translation>„%1“ ist kein Thema von %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a row already</source>
        <translation>„%1“ hat schon eine Zeile</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the Per run &quot;%2&quot; is not a whole number from 0</source>
        <translation>„%1“: der Wert „%2“ für „Je Durchlauf“ ist keine ganze Zahl ab 0</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the At least &quot;%2&quot; is not a whole number from 0</source>
        <translation>„%1“: der Wert „%2“ für „Mindestens“ ist keine ganze Zahl ab 0</translation>
    </message>
    <message>
        <source>%1: the blueprint is empty</source>
        <translation>%1: der Prüfungsplan ist leer</translation>
    </message>
    <message numerus="yes">
        <source>%1: the blueprint draws %n question(s) a run</source>
        <translation>
            <numerusform>%1: der Prüfungsplan zieht %n Frage je Durchlauf</numerusform>
            <numerusform>%1: der Prüfungsplan zieht %n Fragen je Durchlauf</numerusform>
        </translation>
    </message>
    <message>
        <source>
Answers given on paper or elsewhere:
  quandrel record EXAM.dat ANSWERS.csv [options]
      record them as a run (&quot;quandrel record --help&quot; for the options);
      exit status 0 recorded, 1 a bad line or nothing could be recorded,
      2 a usage error.
</source>
        <translation>
Auf Papier oder anderswo gegebene Antworten:
  quandrel record PRÜFUNG.dat ANTWORTEN.csv [Optionen]
      als Durchlauf erfassen (die Optionen nennt quandrel record --help);
      Rückgabewert 0 erfasst, 1 eine fehlerhafte Zeile oder nichts erfasst,
      2 ein Fehler im Aufruf.
</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n topic(s) found, %2 with the levels above them</source>
        <translation>
            <numerusform>%1: %n Thema gefunden, mit den Ebenen darüber %2</numerusform>
            <numerusform>%1: %n Themen gefunden, mit den Ebenen darüber %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the first line does not name the columns &quot;%1&quot; (questions may be left out)</source>
        <translation>die erste Zeile nennt nicht die Spalten „%1“ (questions darf fehlen)</translation>
    </message>
    <message>
        <source>the row does not have a field for each column of the first line</source>
        <translation>die Zeile hat nicht für jede Spalte der ersten Zeile ein Feld</translation>
    </message>
    <message>
        <source>Set the blueprint from a CSV file with the columns this command prints: each topic&apos;s per_run and at_least, empty for none (the questions column may be left out and is not read). Topics not listed get none.</source>
        <translation>Den Prüfungsplan aus einer CSV-Datei mit den Spalten setzen, die dieser Befehl ausgibt: per_run und at_least jedes Themas, leer für keinen Wert (die Spalte questions darf fehlen und wird nicht gelesen). Nicht aufgeführte Themen erhalten keinen.</translation>
    </message>
    <message>
        <source>Prints, as CSV, how the answers in Runs compared with the forecast made for each question at the start of the Run: one row per tenth of the forecast, or the scores with --summary.</source>
        <translation>Gibt als CSV aus, wie die Antworten aus Durchläufen mit „Starten“ zu der Vorhersage passten, die zu Beginn des Durchlaufs für jede Frage gemacht wurde: eine Zeile je Zehntel der Vorhersage oder, mit --summary, die Kennzahlen.</translation>
    </message>
    <message>
        <source>Print the Brier score, log loss and skill instead of the table, each beside a forecast from the first-try rate alone.</source>
        <translation>Statt der Tabelle Brier-Score, Log-Loss und Skill ausgeben, jeweils neben denen einer Vorhersage allein aus der Grundrate.</translation>
    </message>
    <message>
        <source>Fits the memory model&apos;s weights to the reviews in the question memory and puts them in force when they predict each question&apos;s reviews, fitted without that question, better than the weights in force. Prints how both did, and why the fit was adopted or not, as CSV.</source>
        <translation>Passt die Gewichte des Gedächtnismodells an die Antworten im Fragengedächtnis an und setzt sie in Kraft, wenn sie die Antworten jeder Frage, ohne diese Frage angepasst, besser vorhersagen als die geltenden Gewichte. Gibt als CSV aus, wie beide abschneiden und warum die Anpassung übernommen wurde oder nicht.</translation>
    </message>
    <message>
        <source>quandrel record EXAM.dat ANSWERS.csv [options]</source>
        <translation>quandrel record PRÜFUNG.dat ANTWORTEN.csv [Optionen]</translation>
    </message>
    <message>
        <source>Records answers given on paper or elsewhere as a finished run of an exam, in the question memory and, for a Run, the exam&apos;s history. ANSWERS.csv has the header record,answer and a line per question answered: its number as stats prints it, and the choice letters (AC), T or F, or the text of a fill-in; an empty answer is none. A file with a bad line records nothing. Prints the score as CSV.</source>
        <translation>Erfasst auf Papier oder anderswo gegebene Antworten als beendeten Durchlauf einer Prüfung, im Fragengedächtnis und, bei einem Durchlauf mit „Starten“ (run), im Verlauf der Prüfung. ANTWORTEN.csv hat die Kopfzeile record,answer und je beantworteter Frage eine Zeile: ihre Nummer, wie stats sie ausgibt, und die Buchstaben der Antwort (AC), T oder F oder den Text einer Lückentextfrage; eine leere Antwort ist keine. Eine Datei mit einer fehlerhaften Zeile erfasst nichts. Gibt das Ergebnis als CSV aus.</translation>
    </message>
    <message>
        <source>practice, or run: judged by the pass mark and the blueprint&apos;s At least, with its forecast kept and a history line (default: practice).</source>
        <translation>practice oder run: nach der Bestehensgrenze und den Werten bei „Mindestens“ des Prüfungsplans bewertet, mit gespeicherter Vorhersage und einer Zeile im Verlauf (Standard: practice).</translation>
    </message>
    <message>
        <source>kind</source>
        <comment>option value</comment>
        <translation>Art</translation>
    </message>
    <message>
        <source>When the answers were given, as 2027-01-14 (at the exam&apos;s time of day, 09:00 unless set) or 2027-01-14T10:00 (default: now).</source>
        <translation>Wann die Antworten gegeben wurden, als 2027-01-14 (zur Uhrzeit der Prüfung, standardmäßig 09:00) oder 2027-01-14T10:00 (Standard: jetzt).</translation>
    </message>
    <message>
        <source>The name of a run&apos;s history line (required for a run).</source>
        <translation>Der Name der Zeile des Durchlaufs im Verlauf (bei run erforderlich).</translation>
    </message>
    <message>
        <source>The question memory to record in (default: %1).</source>
        <translation>Das Fragengedächtnis, in dem erfasst wird (Standard: %1).</translation>
    </message>
    <message>
        <source>unknown kind &quot;%1&quot;: practice or run</source>
        <translation>unbekannte Art „%1“: practice oder run</translation>
    </message>
    <message>
        <source>a run needs --name, the name of its history line</source>
        <translation>run braucht --name, den Namen seiner Zeile im Verlauf</translation>
    </message>
    <message>
        <source>--name goes with --kind run</source>
        <translation>--name gehört zu --kind run</translation>
    </message>
    <message numerus="yes">
        <source>the name is longer than %n character(s)</source>
        <translation>
            <numerusform>der Name ist länger als %n Zeichen</numerusform>
            <numerusform>der Name ist länger als %n Zeichen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvFile</name>
    <message>
        <source>CSV Files (*.csv)|*.csv|All Files (*.*)|*.*</source>
        <translation>CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
</context>
<context>
    <name>ExamDateWindow</name>
    <message>
        <source>Exam Date</source>
        <translation>Prüfungsdatum</translation>
    </message>
    <message>
        <source>&amp;Date of the exam:</source>
        <translation>&amp;Datum der Prüfung:</translation>
    </message>
    <message>
        <source>The day you sit the exam</source>
        <translation>Der Tag, an dem Sie die Prüfung ablegen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Keep this date</source>
        <translation>Dieses Datum übernehmen</translation>
    </message>
    <message>
        <source>C&amp;lear Date</source>
        <translation>&amp;Kein Datum</translation>
    </message>
    <message>
        <source>The exam has no date</source>
        <translation>Das Prüfungsdatum entfernen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Leave the date as it was</source>
        <translation>Das Datum unverändert lassen</translation>
    </message>
    <message>
        <source>&amp;Time of day:</source>
        <translation>&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>The time the exam starts</source>
        <translation>Die Uhrzeit, zu der die Prüfung beginnt</translation>
    </message>
    <message>
        <source>That day has passed: choose today or a later day.</source>
        <translation>Dieser Tag ist bereits vergangen; wählen Sie heute oder einen späteren Tag.</translation>
    </message>
</context>
<context>
    <name>ExamPropertiesWindow</name>
    <message>
        <source>Exam Properties Information</source>
        <translation>Angaben zur Prüfung</translation>
    </message>
    <message>
        <source>Exam Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Enter the name of the exam</source>
        <translation>Den Namen der Prüfung eingeben</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Enter the author&apos;s name</source>
        <translation>Den Namen des Autors eingeben</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Enter a version number of this exam</source>
        <translation>Eine Versionsnummer der Prüfung eingeben</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschr.</translation>
    </message>
    <message>
        <source>Enter a description of the exam</source>
        <translation>Eine Beschreibung der Prüfung eingeben</translation>
    </message>
    <message>
        <source>Passing Score %</source>
        <translation>Bestehen ab %</translation>
    </message>
    <message>
        <source>Enter a passing grade between 1 and 99</source>
        <translation>Eine Bestehensgrenze zwischen 1 und 99 eingeben</translation>
    </message>
    <message>
        <source># of Qs</source>
        <translation>Fragen</translation>
    </message>
    <message>
        <source>Enter the number of questions that should appear on the exam</source>
        <translation>Die Anzahl der Fragen eingeben, die in der Prüfung vorkommen sollen</translation>
    </message>
    <message>
        <source>Time limit (mins)</source>
        <translation>Zeitlimit (Min.)</translation>
    </message>
    <message>
        <source>Enter the time limit for this exam in minutes (1 - 300)</source>
        <translation>Das Zeitlimit der Prüfung in Minuten eingeben (1–300)</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Save the changes made to the exam&apos;s properties</source>
        <translation>Die Änderungen an den Angaben der Prüfung speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Changes have been made. Save those changes?</source>
        <translation>Es gibt Änderungen. Sollen sie gespeichert werden?</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
</context>
<context>
    <name>ExamStore</name>
    <message>
        <source>The file holds %1 questions; an exam holds at most %2.</source>
        <translation>Die Datei enthält %1 Fragen; eine Prüfung fasst höchstens %2.</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Nicht genug Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>Author: </source>
        <translation>Autor: </translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Exam: </source>
        <translation>Prüfung: </translation>
    </message>
    <message>
        <source>Pass: %1%</source>
        <translation>Ziel: %1&#xa0;%</translation>
    </message>
    <message>
        <source>Pass:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Questions on Exam: </source>
        <translation>Fragen je Prüfung: </translation>
    </message>
    <message>
        <source>Time: %1 mins</source>
        <translation>Zeit: %1 Min.</translation>
    </message>
    <message>
        <source>File: </source>
        <translation>Datei: </translation>
    </message>
    <message>
        <source>Number of Questions : </source>
        <translation>Anzahl Fragen: </translation>
    </message>
    <message>
        <source>This file is empty or corrupted</source>
        <translation>Diese Datei ist leer oder beschädigt</translation>
    </message>
    <message>
        <source>The file %1 could not be used.

%2</source>
        <translation>Die Datei %1 konnte nicht verwendet werden.

%2</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
</context>
<context>
    <name>ExamWindow</name>
    <message>
        <source>&amp;Flag</source>
        <translation>&amp;Merken</translation>
    </message>
    <message>
        <source>Mark this question for review</source>
        <translation>Diese Frage für später merken</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>Ü&amp;bersicht</translation>
    </message>
    <message>
        <source>List every question, answered or not, and flagged</source>
        <translation>Alle Fragen auflisten: beantwortet oder nicht, gemerkt oder nicht</translation>
    </message>
    <message>
        <source>Exam</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pause or resume the exam</source>
        <translation>Die Prüfung anhalten oder fortsetzen</translation>
    </message>
    <message>
        <source>Time left in minutes and seconds</source>
        <translation>Verbleibende Zeit in Minuten und Sekunden</translation>
    </message>
    <message>
        <source>The exam is paused. Click on &quot;Pause&quot; to resume.</source>
        <translation>Prüfung angehalten. Weiter mit „Pause“.</translation>
    </message>
    <message>
        <source>Show Picture</source>
        <translation>Bild anzeigen</translation>
    </message>
    <message>
        <source>Show the picture</source>
        <translation>Das Bild anzeigen</translation>
    </message>
    <message>
        <source>Show Answer</source>
        <translation>Antwort zeigen</translation>
    </message>
    <message>
        <source>Show the answer with an explanation</source>
        <translation>Die Antwort mit Erklärung anzeigen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Go to the previous question</source>
        <translation>Zur vorigen Frage</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Go to the next question</source>
        <translation>Zur nächsten Frage</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>End the exam</source>
        <translation>Die Prüfung beenden</translation>
    </message>
    <message>
        <source>Exam: </source>
        <translation>Prüfung: </translation>
    </message>
    <message>
        <source>This exam is paused, are you sure you want to end?</source>
        <translation>Die Prüfung ist angehalten. Wirklich beenden?</translation>
    </message>
    <message>
        <source>Exam is paused</source>
        <translation>Prüfung angehalten</translation>
    </message>
    <message>
        <source>Time&apos;s up</source>
        <translation>Die Zeit ist um</translation>
    </message>
    <message>
        <source>Exam Over</source>
        <translation>Prüfung beendet</translation>
    </message>
</context>
<context>
    <name>ExamWorkspace</name>
    <message>
        <source>No exam is loaded.</source>
        <translation>Es ist keine Prüfung geladen.</translation>
    </message>
    <message>
        <source>The answers cannot be recorded as given at %1: question %2 was answered later, at %3.</source>
        <translation>Die Antworten können nicht als am %1 gegeben erfasst werden: Frage %2 wurde später beantwortet, am %3.</translation>
    </message>
</context>
<context>
    <name>FileSlot</name>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Das ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>The file is not open for reading.</source>
        <translation>Die Datei ist nicht zum Lesen geöffnet.</translation>
    </message>
    <message>
        <source>The file is not open for writing.</source>
        <translation>Die Datei ist nicht zum Schreiben geöffnet.</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>FitMemory</name>
    <message>
        <source>too few answers to judge: %1 answers of %2 questions</source>
        <translation>zu wenige Antworten zum Beurteilen: %1 Antworten zu %2 Fragen</translation>
    </message>
    <message>
        <source>not better: log loss %1 against %2</source>
        <translation>nicht besser: Log-Loss %1 gegenüber %2</translation>
    </message>
    <message>
        <source>not clearly better: log loss %1 against %2</source>
        <translation>nicht deutlich besser: Log-Loss %1 gegenüber %2</translation>
    </message>
    <message>
        <source>better: log loss %1 against %2</source>
        <translation>besser: Log-Loss %1 gegenüber %2</translation>
    </message>
</context>
<context>
    <name>Forecast</name>
    <message>
        <source>%1 % expected (%2–%3 %), pass chance %4 %</source>
        <translation>%1&#xa0;% (%2–%3&#xa0;%), Bestehenschance %4&#xa0;%</translation>
    </message>
    <message>
        <source>Forecast for today: %1</source>
        <translation>Heute erwartet: %1</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>date format</comment>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>exam date, time of day</comment>
        <translation>%1, %2 Uhr</translation>
    </message>
    <message>
        <source>Forecast for %1: %2</source>
        <translation>Am %1 erwartet: %2</translation>
    </message>
</context>
<context>
    <name>ForecastChart</name>
    <message>
        <source>Expected score (%)</source>
        <translation>Erwartet (%)</translation>
    </message>
    <message>
        <source>Pass chance (%)</source>
        <translation>Bestehenschance (%)</translation>
    </message>
    <message>
        <source>d MMM</source>
        <comment>chart date</comment>
        <translation>d. MMM</translation>
    </message>
    <message>
        <source>Percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Forecast for each day up to the exam</source>
        <translation>Vorhersage für jeden Tag bis zur Prüfung</translation>
    </message>
    <message>
        <source>Pass mark (%1%)</source>
        <translation>Bestehensgrenze (%1&#xa0;%)</translation>
    </message>
    <message>
        <source>No forecast: the question memory cannot be read</source>
        <translation>Keine Vorhersage: das Fragengedächtnis kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Forecast if you stop practising today</source>
        <translation>Vorhersage ohne weiteres Üben</translation>
    </message>
</context>
<context>
    <name>HeaderValidation</name>
    <message>
        <source>A name is required for this exam</source>
        <translation>Diese Prüfung braucht einen Namen</translation>
    </message>
    <message>
        <source>Name Required</source>
        <translation>Name fehlt</translation>
    </message>
    <message>
        <source>Anauthor name is required for this exam</source>
        <translation>Diese Prüfung braucht einen Autor</translation>
    </message>
    <message>
        <source>Author Name Required</source>
        <translation>Autor fehlt</translation>
    </message>
    <message>
        <source>A description is required for this exam</source>
        <translation>Diese Prüfung braucht eine Beschreibung</translation>
    </message>
    <message>
        <source>Description Required</source>
        <translation>Beschreibung fehlt</translation>
    </message>
    <message>
        <source>A valid pass value is required for this exam. Please enter a number from 1- 99.</source>
        <translation>Diese Prüfung braucht eine gültige Bestehensgrenze. Bitte eine Zahl von 1 bis 99 eingeben.</translation>
    </message>
    <message>
        <source>Valid Pass Mark Required</source>
        <translation>Bestehensgrenze ungültig</translation>
    </message>
    <message>
        <source>A valid number of questions is required for this exam. Please enter a valid number.</source>
        <translation>Diese Prüfung braucht eine gültige Anzahl Fragen. Bitte eine gültige Zahl eingeben.</translation>
    </message>
    <message>
        <source>Number of Questions Required</source>
        <translation>Anzahl Fragen fehlt</translation>
    </message>
    <message>
        <source>A valid number of minutes is required for this exam. Please enter a valid number. Enter 1 - 300 (5 hours)</source>
        <translation>Diese Prüfung braucht eine gültige Anzahl Minuten. Bitte eine gültige Zahl eingeben: 1–300 (5 Stunden)</translation>
    </message>
    <message>
        <source>Time Limit Required</source>
        <translation>Zeitlimit fehlt</translation>
    </message>
</context>
<context>
    <name>HistoryFile</name>
    <message>
        <source>The file is larger than %1 MiB.</source>
        <translation>Die Datei ist größer als %1 MiB.</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>Nicht genug Arbeitsspeicher.</translation>
    </message>
</context>
<context>
    <name>HistoryLines</name>
    <message>
        <source>Score: %1 out of %2</source>
        <translation>Punkte: %1 von %2</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>&amp;Progress</source>
        <translation>&amp;Fortschritt</translation>
    </message>
    <message>
        <source>Show a chart of the scores</source>
        <translation>Ein Diagramm der Ergebnisse anzeigen</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>Save the history as a CSV file</source>
        <translation>Den Verlauf als CSV-Datei speichern</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>History for Exam:</source>
        <translation>Verlauf der Prüfung:</translation>
    </message>
    <message>
        <source>The history results for this exam</source>
        <translation>Die Ergebnisse dieser Prüfung im Verlauf</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>History for Exam: </source>
        <translation>Verlauf der Prüfung: </translation>
    </message>
</context>
<context>
    <name>Interchange</name>
    <message>
        <source>An ANSWER line without a question</source>
        <translation>Eine ANSWER-Zeile ohne Frage</translation>
    </message>
    <message>
        <source>Skipped: the question has no ANSWER line</source>
        <translation>Übersprungen: die Frage hat keine ANSWER-Zeile</translation>
    </message>
    <message>
        <source>Skipped: the question has no choices</source>
        <translation>Übersprungen: die Frage hat keine Antwortmöglichkeiten</translation>
    </message>
    <message>
        <source>Skipped: the question has fewer than two choices</source>
        <translation>Übersprungen: die Frage hat weniger als zwei Antwortmöglichkeiten</translation>
    </message>
    <message>
        <source>The explanation was shortened from %1 to %2 characters</source>
        <translation>Die Erklärung wurde von %1 auf %2 Zeichen gekürzt</translation>
    </message>
    <message>
        <source>Skipped: more than five choices</source>
        <translation>Übersprungen: mehr als fünf Antwortmöglichkeiten</translation>
    </message>
    <message>
        <source>Skipped: the answer &quot;%1&quot; names none of the choices</source>
        <translation>Übersprungen: die Antwort „%1“ nennt keine der Antwortmöglichkeiten</translation>
    </message>
    <message>
        <source>Skipped: Aiken holds only multiple-choice questions with one answer</source>
        <translation>Übersprungen: Aiken kennt nur Auswahlfragen mit einer richtigen Antwort</translation>
    </message>
    <message>
        <source>Skipped: Aiken needs a question, two choices or more written from A on, and a right one among them</source>
        <translation>Übersprungen: Aiken braucht eine Frage, zwei oder mehr Antwortmöglichkeiten ab A und eine richtige darunter</translation>
    </message>
    <message>
        <source>Line breaks written as blanks</source>
        <translation>Zeilenumbrüche als Leerzeichen geschrieben</translation>
    </message>
    <message>
        <source>The first line must be the header %1</source>
        <translation>Die erste Zeile muss die Kopfzeile %1 sein</translation>
    </message>
    <message>
        <source>Column &quot;%1&quot; ignored</source>
        <translation>Spalte „%1“ ignoriert</translation>
    </message>
    <message>
        <source>Skipped: a quoted field is not closed</source>
        <translation>Übersprungen: ein Feld in Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>Skipped: the type &quot;%1&quot; is not one of MC, MA, FL and TF</source>
        <translation>Übersprungen: die Art „%1“ ist weder MC, MA, FL noch TF</translation>
    </message>
    <message>
        <source>Skipped: the answer &quot;%1&quot; does not fit a %2 question</source>
        <translation>Übersprungen: die Antwort „%1“ passt nicht zu einer %2-Frage</translation>
    </message>
    <message>
        <source>Skipped: a description, not a question</source>
        <translation>Übersprungen: eine Beschreibung, keine Frage</translation>
    </message>
    <message>
        <source>Skipped: the answers&apos; braces { } do not match</source>
        <translation>Übersprungen: die Klammern { } der Antworten passen nicht zusammen</translation>
    </message>
    <message>
        <source>Skipped: essay questions are not supported</source>
        <translation>Übersprungen: Freitextfragen werden nicht unterstützt</translation>
    </message>
    <message>
        <source>Skipped: numerical questions are not supported</source>
        <translation>Übersprungen: numerische Fragen werden nicht unterstützt</translation>
    </message>
    <message>
        <source>Skipped: matching questions are not supported</source>
        <translation>Übersprungen: Zuordnungsfragen werden nicht unterstützt</translation>
    </message>
    <message>
        <source>Answer feedback dropped</source>
        <translation>Rückmeldung zu Antworten entfernt</translation>
    </message>
    <message>
        <source>Skipped: a multiple-choice question needs two answers or more</source>
        <translation>Übersprungen: eine Auswahlfrage braucht zwei oder mehr Antwortmöglichkeiten</translation>
    </message>
    <message>
        <source>Skipped: more than five answers</source>
        <translation>Übersprungen: mehr als fünf Antworten</translation>
    </message>
    <message>
        <source>Skipped: more than one right answer in a one-answer question</source>
        <translation>Übersprungen: mehr als eine richtige Antwort in einer Frage mit einer Antwort</translation>
    </message>
    <message>
        <source>Partial credit dropped: only the right answer counts</source>
        <translation>Teilpunkte entfernt: nur die richtige Antwort zählt</translation>
    </message>
    <message>
        <source>A new question seems to start here without a blank line before it: it was read as part of the question above</source>
        <translation>Hier scheint eine neue Frage ohne Leerzeile davor zu beginnen: sie wurde als Teil der Frage darüber gelesen</translation>
    </message>
    <message>
        <source>The weight %1 is not a number: it was read as answer text</source>
        <translation>Die Gewichtung %1 ist keine Zahl: sie wurde als Text der Antwort gelesen</translation>
    </message>
    <message>
        <source>Skipped: no answer is given</source>
        <translation>Übersprungen: keine Antwort angegeben</translation>
    </message>
    <message>
        <source>Skipped: no answer has full credit</source>
        <translation>Übersprungen: keine Antwort hat volle Punktzahl</translation>
    </message>
    <message>
        <source>Only the first right answer is kept; also accepted were: </source>
        <translation>Nur die erste richtige Antwort bleibt; ebenfalls akzeptiert wurden: </translation>
    </message>
    <message>
        <source>Skipped: the question has no text</source>
        <translation>Übersprungen: die Frage hat keinen Text</translation>
    </message>
    <message>
        <source>Skipped: GIFT needs two choices or more, written from A on, and a right one among them</source>
        <translation>Übersprungen: GIFT braucht zwei oder mehr Antwortmöglichkeiten ab A und eine richtige darunter</translation>
    </message>
    <message>
        <source>Skipped: the question has no answer</source>
        <translation>Übersprungen: die Frage hat keine Antwort</translation>
    </message>
    <message>
        <source>Skipped: the %1 has %2 characters, more than its %3</source>
        <translation>Übersprungen: das Feld „%1“ hat %2 Zeichen, mehr als die erlaubten %3</translation>
    </message>
    <message>
        <source>Skipped: an exam holds at most %1 questions</source>
        <translation>Übersprungen: eine Prüfung fasst höchstens %1 Fragen</translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>Übersprungen: </translation>
    </message>
    <message>
        <source>Characters outside Windows-1252 were stored as &quot;?&quot;</source>
        <translation>Zeichen außerhalb von Windows-1252 wurden als „?“ gespeichert</translation>
    </message>
    <message>
        <source>Picture &quot;%1&quot; named &quot;%2&quot;</source>
        <translation>Bild „%1“ in „%2“ umbenannt</translation>
    </message>
    <message>
        <source>A different &quot;%1&quot; is already beside the exam; the picture was saved as &quot;%2&quot;</source>
        <translation>Neben der Prüfung ist bereits ein anderes „%1“ vorhanden; das Bild wurde als „%2“ gespeichert</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; could not be saved: %2</source>
        <translation>Das Bild „%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>No question could be imported.</source>
        <translation>Es konnte keine Frage importiert werden.</translation>
    </message>
    <message>
        <source>An exam holds at most %1 questions.</source>
        <translation>Eine Prüfung fasst höchstens %1 Fragen.</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>Das ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>Skipped: the question has no type</source>
        <translation>Übersprungen: die Frage hat keine Art</translation>
    </message>
    <message>
        <source>Skipped: a question of type &quot;%1&quot;; only multichoice, truefalse and shortanswer questions can be imported</source>
        <translation>Übersprungen: eine Frage der Art „%1“; nur multichoice-, truefalse- und shortanswer-Fragen lassen sich importieren</translation>
    </message>
    <message>
        <source>Skipped: %1 answers, more than five</source>
        <translation>Übersprungen: %1 Antworten, mehr als fünf</translation>
    </message>
    <message>
        <source>Skipped: no answer is worth 100%</source>
        <translation>Übersprungen: keine Antwort ist 100&#xa0;% wert</translation>
    </message>
    <message>
        <source>Skipped: %1 answers are worth 100% in a question with one right answer</source>
        <translation>Übersprungen: %1 Antworten sind in einer Frage mit nur einer richtigen Antwort 100&#xa0;% wert</translation>
    </message>
    <message>
        <source>Partial credit was dropped: only the answer worth 100% is right</source>
        <translation>Teilpunkte wurden entfernt: nur die Antwort mit 100&#xa0;% ist richtig</translation>
    </message>
    <message>
        <source>Skipped: no answer is worth more than 0%</source>
        <translation>Übersprungen: keine Antwort ist mehr als 0&#xa0;% wert</translation>
    </message>
    <message>
        <source>Feedback on the wrong answers was dropped</source>
        <translation>Rückmeldung zu den falschen Antworten wurde entfernt</translation>
    </message>
    <message>
        <source>Skipped: the true or false question has no answers</source>
        <translation>Übersprungen: die Wahr-oder-Falsch-Frage hat keine Antworten</translation>
    </message>
    <message>
        <source>The answers are not named true and false: read as true, then false</source>
        <translation>Die Antworten heißen nicht true und false: gelesen als wahr, dann falsch</translation>
    </message>
    <message>
        <source>The answer&apos;s wildcard * is matched as a star</source>
        <translation>Der Platzhalter * der Antwort zählt als Stern</translation>
    </message>
    <message>
        <source>Other answers were dropped: %1</source>
        <translation>Andere Antworten wurden entfernt: %1</translation>
    </message>
    <message>
        <source>Feedback on the other answers was dropped</source>
        <translation>Rückmeldung zu den anderen Antworten wurde entfernt</translation>
    </message>
    <message>
        <source>The picture %1 could not be decoded: the question has none</source>
        <translation>Das Bild %1 ließ sich nicht dekodieren: die Frage bleibt ohne Bild</translation>
    </message>
    <message>
        <source>Not a Moodle XML file: it starts with &lt;%1&gt;, not &lt;quiz&gt;</source>
        <translation>Keine Moodle-XML-Datei: sie beginnt mit &lt;%1&gt;, nicht mit &lt;quiz&gt;</translation>
    </message>
    <message>
        <source>The file is not well-formed XML: %1</source>
        <translation>Die Datei ist kein wohlgeformtes XML: %1</translation>
    </message>
    <message>
        <source>Skipped: the type &quot;%1&quot; is none of MC, MA, FL and TF</source>
        <translation>Übersprungen: die Art „%1“ ist weder MC, MA, FL noch TF</translation>
    </message>
    <message>
        <source>Skipped: %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <source>Skipped: the answer holds a control character, which XML cannot hold</source>
        <translation>Übersprungen: die Antwort enthält ein Steuerzeichen, das in XML nicht zulässig ist</translation>
    </message>
    <message>
        <source>Skipped: the question holds a control character, which XML cannot hold</source>
        <translation>Übersprungen: die Frage enthält ein Steuerzeichen, das in XML nicht zulässig ist</translation>
    </message>
    <message>
        <source>Skipped: choice %1 holds a control character, which XML cannot hold</source>
        <translation>Übersprungen: Antwortmöglichkeit %1 enthält ein Steuerzeichen, das in XML nicht zulässig ist</translation>
    </message>
    <message>
        <source>Skipped: the explanation holds a control character, which XML cannot hold</source>
        <translation>Übersprungen: die Erklärung enthält ein Steuerzeichen, das in XML nicht zulässig ist</translation>
    </message>
    <message>
        <source>The picture %1 could not be read (%2): the question went out without it</source>
        <translation>Das Bild %1 ließ sich nicht lesen (%2): die Frage wurde ohne Bild exportiert</translation>
    </message>
    <message>
        <source>Moodle needs at least two choices</source>
        <translation>Moodle braucht mindestens zwei Antwortmöglichkeiten</translation>
    </message>
    <message>
        <source>QTI needs at least two choices</source>
        <translation>QTI braucht mindestens zwei Antwortmöglichkeiten</translation>
    </message>
    <message>
        <source>The package could not be made: %1</source>
        <translation>Das Paket konnte nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Invalid name in the package: %1</source>
        <translation>Ungültiger Name im Paket: %1</translation>
    </message>
    <message>
        <source>The package already holds %1</source>
        <translation>Das Paket enthält bereits %1</translation>
    </message>
    <message>
        <source>The package would be 4 GB or larger</source>
        <translation>Das Paket würde 4 GB oder größer werden</translation>
    </message>
    <message>
        <source>Moodle drops the blanks around the answer</source>
        <translation>Moodle entfernt die Leerzeichen um die Antwort</translation>
    </message>
    <message>
        <source>question text</source>
        <translation>Fragetext</translation>
    </message>
    <message>
        <source>choice A</source>
        <translation>Antwortmöglichkeit A</translation>
    </message>
    <message>
        <source>choice B</source>
        <translation>Antwortmöglichkeit B</translation>
    </message>
    <message>
        <source>choice C</source>
        <translation>Antwortmöglichkeit C</translation>
    </message>
    <message>
        <source>choice D</source>
        <translation>Antwortmöglichkeit D</translation>
    </message>
    <message>
        <source>choice E</source>
        <translation>Antwortmöglichkeit E</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>picture name</source>
        <translation>Bildname</translation>
    </message>
    <message>
        <source>HTML was turned into plain text</source>
        <translation>HTML wurde in reinen Text umgewandelt</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n package entry(s) left out: names that leave the package, or links</source>
        <translation>
            <numerusform>%n Eintrag des Pakets ausgelassen: Namen, die aus dem Paket hinausführen, oder Verknüpfungen</numerusform>
            <numerusform>%n Einträge des Pakets ausgelassen: Namen, die aus dem Paket hinausführen, oder Verknüpfungen</numerusform>
        </translation>
    </message>
    <message>
        <source>The package holds no QTI questions</source>
        <translation>Das Paket enthält keine QTI-Fragen</translation>
    </message>
    <message>
        <source>The XML is not well-formed: %1, line %2: %3</source>
        <translation>Das XML ist nicht wohlgeformt: %1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>The test names %1, which is not in the package</source>
        <translation>Der Test verweist auf %1; diese Datei fehlt im Paket</translation>
    </message>
    <message>
        <source>The manifest names %1, which is not in the package</source>
        <translation>Das Manifest verweist auf %1; diese Datei fehlt im Paket</translation>
    </message>
    <message>
        <source>Not a QTI file: it starts with &lt;%1&gt;, not &lt;questestinterop&gt;, &lt;assessmentItem&gt; or &lt;assessmentTest&gt;</source>
        <translation>Keine QTI-Datei: sie beginnt mit &lt;%1&gt;, nicht mit &lt;questestinterop&gt;, &lt;assessmentItem&gt; oder &lt;assessmentTest&gt;</translation>
    </message>
    <message>
        <source>The XML is not well-formed: line %1: %2</source>
        <translation>Das XML ist nicht wohlgeformt: Zeile %1: %2</translation>
    </message>
    <message>
        <source>A test names its items in other files: import the package that holds them</source>
        <translation>Ein Test verweist auf Fragen in anderen Dateien: importieren Sie das Paket, das sie enthält</translation>
    </message>
    <message>
        <source>The test names %1, which is outside the package</source>
        <translation>Der Test verweist auf %1; diese Datei liegt außerhalb des Pakets</translation>
    </message>
    <message>
        <source>Skipped: a question of type &quot;%1&quot;; only choice, true or false and text entry questions can be imported</source>
        <translation>Übersprungen: eine Frage der Art „%1“; nur Auswahlfragen, Wahr-oder-Falsch-Fragen und Lückentexte lassen sich importieren</translation>
    </message>
    <message>
        <source>Skipped: %1 choices, more than five</source>
        <translation>Übersprungen: %1 Antwortmöglichkeiten, mehr als fünf</translation>
    </message>
    <message>
        <source>Skipped: no choice is marked right</source>
        <translation>Übersprungen: keine Antwortmöglichkeit ist als richtig markiert</translation>
    </message>
    <message>
        <source>Skipped: %1 choices are right in a question with one right answer</source>
        <translation>Übersprungen: %1 Antwortmöglichkeiten sind als richtig markiert, die Frage hat aber nur eine richtige Antwort</translation>
    </message>
    <message>
        <source>Skipped: no right answer is given</source>
        <translation>Übersprungen: es ist keine richtige Antwort angegeben</translation>
    </message>
    <message>
        <source>The picture %1 is not inside the package: the question has none</source>
        <translation>Das Bild %1 liegt nicht im Paket: die Frage bleibt ohne Bild</translation>
    </message>
    <message>
        <source>Skipped: the item has more than %1 elements</source>
        <translation>Übersprungen: die Frage hat mehr als %1 Elemente</translation>
    </message>
    <message>
        <source>Skipped: the item asks nothing to answer</source>
        <translation>Übersprungen: die Frage verlangt keine Antwort</translation>
    </message>
    <message>
        <source>Skipped: the item asks for %1 answers; only one can be imported</source>
        <translation>Übersprungen: die Frage verlangt %1 Antworten; nur eine kann importiert werden</translation>
    </message>
    <message>
        <source>It is not a readable zip package: %1</source>
        <translation>Die Datei ist kein lesbares ZIP-Paket: %1</translation>
    </message>
    <message>
        <source>The package has more than %1 entries.</source>
        <translation>Das Paket hat mehr als %1 Einträge.</translation>
    </message>
    <message>
        <source>The package has no entry %1.</source>
        <translation>Das Paket hat keinen Eintrag %1.</translation>
    </message>
    <message>
        <source>The entry %1 cannot be read: %2</source>
        <translation>Der Eintrag %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The entry %1 is damaged: %2</source>
        <translation>Der Eintrag %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The entry %1 inflates to more than %2 MiB.</source>
        <translation>Der Eintrag %1 ergibt entpackt mehr als %2 MiB.</translation>
    </message>
    <message>
        <source>The package inflates to more than %1 MiB in all.</source>
        <translation>Das Paket ergibt entpackt insgesamt mehr als %1 MiB.</translation>
    </message>
    <message>
        <source>The entry %1 inflates to more than %2 times its packed size.</source>
        <translation>Der Eintrag %1 ergibt entpackt mehr als das %2-Fache seiner gepackten Größe.</translation>
    </message>
    <message>
        <source>Imported from %1</source>
        <translation>Importiert aus %1</translation>
    </message>
    <message>
        <source>No explanation was given.</source>
        <translation>Keine Erklärung angegeben.</translation>
    </message>
    <message>
        <source>Aiken has no topics: the questions went out without them</source>
        <translation>Aiken kennt keine Themen: die Fragen wurden ohne Themen exportiert</translation>
    </message>
    <message>
        <source>%1 has no blueprint: the questions went out without their Per runs</source>
        <translation>%1 kennt keinen Prüfungsplan: die Fragen wurden ohne ihre Werte für „Je Durchlauf“ exportiert</translation>
    </message>
    <message>
        <source>The Per run of &quot;%1&quot; was left out: its questions are not together in a group of their own</source>
        <translation>Der Wert für „Je Durchlauf“ bei „%1“ wurde weggelassen: die Fragen dieses Themas stehen nicht zusammen in einer eigenen Gruppe</translation>
    </message>
    <message>
        <source>The picture file &quot;%1&quot; is not beside the exam: put it there for the question to show it</source>
        <translation>Die Bilddatei „%1“ liegt nicht neben der Prüfung: legen Sie sie dorthin, damit die Frage sie zeigt</translation>
    </message>
    <message>
        <source>Required columns missing from the header: %1 (optional: %2)</source>
        <translation>In der Kopfzeile fehlen Pflichtspalten: %1 (optional: %2)</translation>
    </message>
    <message>
        <source>One choice is right: imported as a question with one answer</source>
        <translation>Nur eine Antwortmöglichkeit ist richtig: als Auswahlfrage mit einer richtigen Antwort importiert</translation>
    </message>
    <message>
        <source>The Per run and At least of &quot;%1&quot; were left out: its questions are not together in a group of their own</source>
        <translation>Die Werte für „Je Durchlauf“ und „Mindestens“ bei „%1“ wurden weggelassen: die Fragen dieses Themas stehen nicht zusammen in einer eigenen Gruppe</translation>
    </message>
</context>
<context>
    <name>KeptRun</name>
    <message>
        <source>it was kept by a newer version of Quandrel</source>
        <translation>er wurde von einer neueren Quandrel-Version gespeichert</translation>
    </message>
    <message>
        <source>it is damaged: %1</source>
        <translation>er ist beschädigt (Feld %1)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Print Exam...</source>
        <translation>&amp;Prüfung drucken…</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>QTI 2.1 package (*.zip)</source>
        <translation>QTI-2.1-Paket (*.zip)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Import Questions...</source>
        <translation>Fragen &amp;importieren…</translation>
    </message>
    <message>
        <source>Expor&amp;t Questions...</source>
        <translation>Fragen expor&amp;tieren…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Be&amp;enden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Allow &quot;Show Answers&quot;</source>
        <translation>„Antwort zeigen“ &amp;erlauben</translation>
    </message>
    <message>
        <source>Show &amp;Question Numbers</source>
        <translation>Frage&amp;nummern anzeigen</translation>
    </message>
    <message>
        <source>Turn Off &amp;Clock</source>
        <translation>&amp;Uhr ausschalten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Handbuch</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Load an exam</source>
        <translation>Eine Prüfung laden</translation>
    </message>
    <message>
        <source>Run the loaded exam</source>
        <translation>Die geladene Prüfung starten</translation>
    </message>
    <message>
        <source>Create a new exam</source>
        <translation>Eine neue Prüfung anlegen</translation>
    </message>
    <message>
        <source>Edit and create questions</source>
        <translation>Fragen bearbeiten und anlegen</translation>
    </message>
    <message>
        <source>Edit Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source># of Questions</source>
        <translation>Fragenzahl</translation>
    </message>
    <message>
        <source>Change the number of questions on the exam</source>
        <translation>Die Anzahl der Fragen der Prüfung ändern</translation>
    </message>
    <message>
        <source>Set by the exam&apos;s blueprint: File &gt; Topics...</source>
        <translation>Vom Prüfungsplan der Prüfung festgelegt: Datei &gt; Themen…</translation>
    </message>
    <message>
        <source>Time Limit</source>
        <translation>Zeitlimit</translation>
    </message>
    <message>
        <source>Change the time limit of the exam (1 - 300)</source>
        <translation>Das Zeitlimit der Prüfung ändern (1–300)</translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation>&amp;Rücksetzen</translation>
    </message>
    <message>
        <source>Reset the options back to their defaults</source>
        <translation>Die Optionen auf ihre Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Current Exam</source>
        <translation>Aktuelle Prüfung</translation>
    </message>
    <message>
        <source>Exam:</source>
        <translation>Prüfung:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Exam Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Number of Questions:</source>
        <translation>Anzahl Fragen:</translation>
    </message>
    <message>
        <source>Pass:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Questions On Exam:</source>
        <translation>Fragen je Prüfung:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>View previous exam results</source>
        <translation>Frühere Ergebnisse anzeigen</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Keine Datei ausgewählt</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Bad File</source>
        <translation>Fehlerhafte Datei</translation>
    </message>
    <message>
        <source>No exam loaded</source>
        <translation>Keine Prüfung geladen</translation>
    </message>
    <message>
        <source>No Exam</source>
        <translation>Keine Prüfung</translation>
    </message>
    <message>
        <source>Invalid number of questions. Must be equal or lesser then the number of questiosn on the exam</source>
        <translation>Ungültige Anzahl Fragen. Sie darf nicht größer sein als die Anzahl der Fragen der Prüfung</translation>
    </message>
    <message>
        <source>Invalid number of questions</source>
        <translation>Ungültige Anzahl Fragen</translation>
    </message>
    <message>
        <source>Invalid time limit. Time cannot be less then 1 minute or more then 300 (5 hours)</source>
        <translation>Ungültiges Zeitlimit. Die Zeit muss zwischen 1 und 300 Minuten (5 Stunden) liegen</translation>
    </message>
    <message>
        <source>Invalid time limit</source>
        <translation>Ungültiges Zeitlimit</translation>
    </message>
    <message>
        <source>This exam has no questions. Go to Edit to add questions.</source>
        <translation>Diese Prüfung hat keine Fragen. Fügen Sie unter „Bearbeiten“ Fragen hinzu.</translation>
    </message>
    <message>
        <source>No Questions</source>
        <translation>Keine Fragen</translation>
    </message>
    <message>
        <source>The format of %1 is not known. Choose its format in the list of file types.</source>
        <translation>Das Format von %1 ist unbekannt. Wählen Sie sein Format in der Liste der Dateitypen.</translation>
    </message>
    <message>
        <source>Import Questions</source>
        <translation>Fragenimport</translation>
    </message>
    <message>
        <source>%1 exists already. Replace it?</source>
        <translation>%1 ist bereits vorhanden. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>The format of %1 is not known. Choose a format in the list of file types.</source>
        <translation>Das Format von %1 ist unbekannt. Wählen Sie ein Format in der Liste der Dateitypen.</translation>
    </message>
    <message>
        <source>Export Questions</source>
        <translation>Fragenexport</translation>
    </message>
    <message>
        <source>No Exam is loaded to view it&apos;s history</source>
        <translation>Keine Prüfung geladen, deren Verlauf angezeigt werden kann</translation>
    </message>
    <message>
        <source>No Exam Loaded</source>
        <translation>Keine Prüfung geladen</translation>
    </message>
    <message>
        <source>Pr&amp;actice</source>
        <translation>Tr&amp;ainieren</translation>
    </message>
    <message>
        <source>&amp;Statistics...</source>
        <translation>Statisti&amp;k…</translation>
    </message>
    <message>
        <source>&amp;Practice</source>
        <translation>&amp;Trainieren</translation>
    </message>
    <message>
        <source>Run the questions you need most: missed, due and new ones first</source>
        <translation>Die Fragen üben, die Sie am meisten brauchen: falsch beantwortete, fällige und neue zuerst</translation>
    </message>
    <message>
        <source>S&amp;tatistics</source>
        <translation>Stat&amp;istik</translation>
    </message>
    <message>
        <source>View how you did on each question</source>
        <translation>Anzeigen, wie Sie bei jeder Frage abgeschnitten haben</translation>
    </message>
    <message>
        <source>Exam &amp;Date...</source>
        <translation>Prüfungs&amp;datum…</translation>
    </message>
    <message>
        <source>&amp;Memory...</source>
        <translation>&amp;Gedächtnis…</translation>
    </message>
    <message>
        <source>Question Memory</source>
        <translation>Fragengedächtnis</translation>
    </message>
    <message>
        <source>Unfinished Exam</source>
        <translation>Unterbrochene Prüfung</translation>
    </message>
    <message>
        <source>This exam has changed since its unfinished run was kept. The run cannot be resumed and is thrown away.</source>
        <translation>Diese Prüfung wurde geändert, seit ihr unterbrochener Durchlauf gespeichert wurde. Der Durchlauf kann nicht fortgesetzt werden und wird verworfen.</translation>
    </message>
    <message>
        <source>You have an unfinished run of this exam from %1: question %2 of %3, %4 left. Resume it?</source>
        <translation>Sie haben einen unterbrochenen Durchlauf dieser Prüfung vom %1 (Frage %2 von %3, Restzeit %4). Möchten Sie ihn fortsetzen?</translation>
    </message>
    <message>
        <source>Are you sure you want to throw away the unfinished run? It cannot be resumed later.</source>
        <translation>Möchten Sie den unterbrochenen Durchlauf wirklich verwerfen? Er kann später nicht mehr fortgesetzt werden.</translation>
    </message>
    <message>
        <source>You have an unfinished run of this exam. Start a new run and throw the unfinished one away?</source>
        <translation>Sie haben einen unterbrochenen Durchlauf dieser Prüfung. Einen neuen Durchlauf starten und den unterbrochenen verwerfen?</translation>
    </message>
    <message>
        <source>Save the imported exam as</source>
        <translation>Importierte Prüfung speichern unter</translation>
    </message>
    <message>
        <source>QTI packages (*.zip)</source>
        <translation>QTI-Pakete (*.zip)</translation>
    </message>
    <message>
        <source>All question banks (*.gift *.xml *.txt *.csv *.zip)</source>
        <translation>Alle Fragenkataloge (*.gift *.xml *.txt *.csv *.zip)</translation>
    </message>
    <message>
        <source>T&amp;opics...</source>
        <translation>The&amp;men…</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>Top&amp;ics...</source>
        <translation>Th&amp;emen…</translation>
    </message>
    <message>
        <source>Choose the topics Practice draws from</source>
        <translation>Die Themen wählen, aus denen Trainieren zieht</translation>
    </message>
    <message>
        <source>No question of this exam is under the topics chosen for Practice.</source>
        <translation>Keine Frage dieser Prüfung gehört zu den für das Trainieren gewählten Themen.</translation>
    </message>
    <message>
        <source>Practice Topics</source>
        <translation>Themen zum Trainieren</translation>
    </message>
    <message>
        <source>The questions of this exam have no topics.</source>
        <translation>Die Fragen dieser Prüfung haben keine Themen.</translation>
    </message>
    <message>
        <source>Enter Paper Ans&amp;wers...</source>
        <translation>Antworten vom Papier e&amp;rfassen…</translation>
    </message>
    <message>
        <source>Paper Answers</source>
        <translation>Antworten vom Papier</translation>
    </message>
    <message>
        <source>The file %1 could not be read.

%2</source>
        <translation>Die Datei %1 konnte nicht gelesen werden.

%2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>and %n more line(s)</source>
        <translation>
            <numerusform>und %n weitere Zeile</numerusform>
            <numerusform>und %n weitere Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was recorded: %1 has lines that cannot be read.

%2</source>
        <translation>Es wurde nichts erfasst: %1 enthält Zeilen, die nicht gelesen werden können.

%2</translation>
    </message>
    <message numerus="yes">
        <source>Record the %n answer(s) in %1 as a Run?

Yes: a Run, judged by the pass mark, its forecast kept. No: Practice.</source>
        <translation>
            <numerusform>Die %n Antwort in %1 als Durchlauf mit „Starten“ erfassen?

Ja: ein Durchlauf, nach der Bestehensgrenze bewertet, mit gespeicherter Vorhersage. Nein: Trainieren.</numerusform>
            <numerusform>Die %n Antworten in %1 als Durchlauf mit „Starten“ erfassen?

Ja: ein Durchlauf, nach der Bestehensgrenze bewertet, mit gespeicherter Vorhersage. Nein: Trainieren.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManualWindow</name>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Go back to where you were</source>
        <translation>Dorthin zurück, wo Sie waren</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>The text to find (Ctrl+F)</source>
        <translation>Der zu suchende Text (Strg+F)</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find the text again (F3)</source>
        <translation>Den Text weitersuchen (F3)</translation>
    </message>
    <message>
        <source>The manual %1 cannot be found.</source>
        <translation>Das Handbuch %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>MemoryStats</name>
    <message>
        <source>Seen %1 of %2, mastered %3, due now %4</source>
        <translation>%1 von %2 gesehen, %3 beherrscht, %4 jetzt fällig</translation>
    </message>
</context>
<context>
    <name>MemoryStore</name>
    <message>
        <source>Cannot open the question memory %1: %2</source>
        <translation>Das Fragengedächtnis %1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>Cannot read the question memory %1: %2</source>
        <translation>Das Fragengedächtnis %1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Cannot write the question memory %1: %2</source>
        <translation>Das Fragengedächtnis %1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>Qt&apos;s SQLite driver is not installed</source>
        <translation>der SQLite-Treiber von Qt ist nicht installiert</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>der Ordner %1 lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>it is not Quandrel&apos;s question memory</source>
        <translation>es ist nicht das Fragengedächtnis von Quandrel</translation>
    </message>
    <message>
        <source>it was written by a newer version of Quandrel</source>
        <translation>es stammt von einer neueren Version von Quandrel</translation>
    </message>
    <message>
        <source>it has no known format version</source>
        <translation>es hat keine bekannte Formatversion</translation>
    </message>
    <message>
        <source>it is not open</source>
        <translation>es ist nicht geöffnet</translation>
    </message>
    <message>
        <source>it is open for reading only</source>
        <translation>es ist nur zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>a question&apos;s memory is damaged</source>
        <translation>das Gedächtnis einer Frage ist beschädigt</translation>
    </message>
    <message>
        <source>a question&apos;s key is damaged</source>
        <translation>der Schlüssel einer Frage ist beschädigt</translation>
    </message>
    <message>
        <source>the fitted weights are damaged</source>
        <translation>die angepassten Gewichte sind beschädigt</translation>
    </message>
    <message>
        <source>a weight to keep is not a number</source>
        <translation>ein zu speicherndes Gewicht ist keine Zahl</translation>
    </message>
</context>
<context>
    <name>MemoryWindow</name>
    <message>
        <source>Memory</source>
        <translation>Gedächtnis</translation>
    </message>
    <message>
        <source>&amp;Fit now</source>
        <translation>&amp;Jetzt anpassen</translation>
    </message>
    <message>
        <source>Fit the weights to your answers, and keep them if they forecast better</source>
        <translation>Die Gewichte an Ihre Antworten anpassen und behalten, wenn sie besser vorhersagen</translation>
    </message>
    <message>
        <source>&amp;Use default weights</source>
        <translation>&amp;Standardgewichte verwenden</translation>
    </message>
    <message>
        <source>Put the default weights back, and stop fitting them on its own</source>
        <translation>Die Standardgewichte wiederherstellen und nicht mehr von selbst anpassen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Default weights: not yet fitted to your answers</source>
        <translation>Standardgewichte: noch nicht an Ihre Antworten angepasst</translation>
    </message>
    <message>
        <source>Default weights, as you chose: fitted again when you press Fit now</source>
        <translation>Standardgewichte, wie von Ihnen gewählt: erst „Jetzt anpassen“ passt sie wieder an</translation>
    </message>
    <message>
        <source>Fitted to %1 of your answers on %2</source>
        <translation>Angepasst an %1 Ihrer Antworten am %2</translation>
    </message>
    <message>
        <source>Question Memory</source>
        <translation>Fragengedächtnis</translation>
    </message>
    <message>
        <source>Fitting the weights to your answers...</source>
        <translation>Die Gewichte werden an Ihre Antworten angepasst…</translation>
    </message>
    <message>
        <source>Putting the default weights back...</source>
        <translation>Die Standardgewichte werden wiederhergestellt…</translation>
    </message>
    <message>
        <source>The default weights are in force.</source>
        <translation>Die Standardgewichte gelten.</translation>
    </message>
    <message>
        <source>Fitted to %1 of your answers on %2: log loss %3, before %4</source>
        <translation>Angepasst an %1 Ihrer Antworten am %2: Log-Loss %3, vorher %4</translation>
    </message>
    <message>
        <source>The new weights are in force (%1).</source>
        <translation>Die neuen Gewichte gelten jetzt (%1).</translation>
    </message>
    <message>
        <source>The weights in force stay (%1).</source>
        <translation>Die bisherigen Gewichte bleiben (%1).</translation>
    </message>
</context>
<context>
    <name>OverviewWindow</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Double click a question or press Enter to go to it</source>
        <translation>Doppelklick oder Eingabetaste springt zur Frage</translation>
    </message>
    <message>
        <source>Every question of the exam, answered or not, and flagged</source>
        <translation>Alle Fragen: beantwortet oder nicht, gemerkt oder nicht</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Beantwortet</translation>
    </message>
    <message>
        <source>Not answered</source>
        <translation>Nicht beantwortet</translation>
    </message>
    <message>
        <source>Flagged</source>
        <translation>Gemerkt</translation>
    </message>
</context>
<context>
    <name>PaperAnswers</name>
    <message>
        <source>the first line is not &quot;%1&quot;</source>
        <translation>die erste Zeile lautet nicht „%1“</translation>
    </message>
    <message>
        <source>the line does not have the two fields %1</source>
        <translation>die Zeile hat nicht die zwei Felder %1</translation>
    </message>
    <message>
        <source>there is no question &quot;%1&quot;: the questions are numbered 1 to %2</source>
        <translation>es gibt keine Frage „%1“: die Fragen sind von 1 bis %2 nummeriert</translation>
    </message>
    <message>
        <source>question %1 has a line already</source>
        <translation>Frage %1 hat schon eine Zeile</translation>
    </message>
    <message>
        <source>question %1 has no choice &quot;%2&quot;</source>
        <translation>Frage %1 hat keine Antwortmöglichkeit „%2“</translation>
    </message>
    <message>
        <source>question %1 takes one letter, not &quot;%2&quot;</source>
        <translation>Frage %1 verlangt einen Buchstaben, nicht „%2“</translation>
    </message>
    <message>
        <source>question %1 takes T or F, not &quot;%2&quot;</source>
        <translation>Frage %1 verlangt T oder F, nicht „%2“</translation>
    </message>
    <message>
        <source>no answer follows the first line</source>
        <translation>auf die erste Zeile folgt keine Antwort</translation>
    </message>
</context>
<context>
    <name>PictureAttachWindow</name>
    <message>
        <source>Add Picture</source>
        <translation>Bild zur Frage</translation>
    </message>
    <message>
        <source>Picture File Name</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>Enter the path and name of a picture file you wish to include with your question</source>
        <translation>Pfad und Name einer Bilddatei, die zur Frage angezeigt werden soll</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Locate a picture file to include with the current question</source>
        <translation>Eine Bilddatei für die aktuelle Frage suchen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>View the picture file listed</source>
        <translation>Die angegebene Bilddatei anzeigen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>No picture file selected</source>
        <translation>Keine Bilddatei ausgewählt</translation>
    </message>
    <message>
        <source>No File</source>
        <translation>Keine Datei</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>This is a folder, not a picture file.</source>
        <translation>Das ist ein Ordner, keine Bilddatei.</translation>
    </message>
    <message>
        <source>The picture is too large to show (%1 × %2 pixels).</source>
        <translation>Das Bild ist zu groß zum Anzeigen (%1 × %2 Pixel).</translation>
    </message>
    <message>
        <source>The picture file %1 could not be shown.

%2</source>
        <translation>Die Bilddatei %1 konnte nicht angezeigt werden.

%2</translation>
    </message>
</context>
<context>
    <name>PictureViewer</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>Data Files (*.dat)|*.dat|All Files (*.*)|*.*</source>
        <translation>Prüfungsdateien (*.dat)|*.dat|Alle Dateien (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>PrintTexts</name>
    <message>
        <source>True</source>
        <translation>Wahr</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Your answer:</source>
        <translation>Ihre Antwort:</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Correct answer:</source>
        <translation>Richtige Antwort:</translation>
    </message>
    <message>
        <source>Explanation:</source>
        <translation>Erklärung:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Pass mark:</source>
        <translation>Bestehensgrenze:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose every right answer.</source>
        <translation>Wählen Sie alle richtigen Antworten.</translation>
    </message>
    <message>
        <source>Answer:</source>
        <translation>Antwort:</translation>
    </message>
    <message>
        <source>Answer Key</source>
        <translation>Lösungen</translation>
    </message>
    <message>
        <source>The picture is too large.</source>
        <translation>Das Bild ist zu groß.</translation>
    </message>
    <message>
        <source>The picture %1 could not be printed: %2</source>
        <translation>Das Bild %1 konnte nicht gedruckt werden: %2</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The printer %1 could not be started.</source>
        <translation>Der Drucker %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Print Error</source>
        <translation>Druckfehler</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Show the attempts of everyone or of one name</source>
        <translation>Die Versuche aller oder eines Namens anzeigen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>History for Exam: %1</source>
        <translation>Verlauf der Prüfung: %1</translation>
    </message>
    <message>
        <source>Score (%)</source>
        <translation>Ergebnis (%)</translation>
    </message>
    <message>
        <source>Pass mark (%1%)</source>
        <translation>Bestehensgrenze (%1&#xa0;%)</translation>
    </message>
    <message>
        <source>Attempt</source>
        <translation>Versuch</translation>
    </message>
    <message>
        <source>Score in percent for each attempt</source>
        <translation>Ergebnis in Prozent für jeden Versuch</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
</context>
<context>
    <name>QuestionCheck</name>
    <message>
        <source>No Answer</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Blank Choice</source>
        <translation>Leere Antwortmöglichkeit</translation>
    </message>
    <message>
        <source>Answer provided for this question does not have a choice written</source>
        <translation>Zur angegebenen Antwort ist keine Antwortmöglichkeit ausgefüllt</translation>
    </message>
    <message>
        <source>No question has been given for this question</source>
        <translation>Für diese Frage wurde kein Fragetext angegeben</translation>
    </message>
    <message>
        <source>No Question</source>
        <translation>Keine Frage</translation>
    </message>
    <message>
        <source>No Explanation has been given for this question</source>
        <translation>Für diese Frage wurde keine Erklärung angegeben</translation>
    </message>
    <message>
        <source>No Explanation</source>
        <translation>Keine Erklärung</translation>
    </message>
    <message>
        <source>No answer has been given for this question</source>
        <translation>Für diese Frage wurde keine Antwort angegeben</translation>
    </message>
    <message>
        <source>No answer provided for this question</source>
        <translation>Für diese Frage wurde keine Antwort gewählt</translation>
    </message>
    <message>
        <source>No True or False answer selected</source>
        <translation>Weder Wahr noch Falsch gewählt</translation>
    </message>
    <message>
        <source>True or False</source>
        <translation>Wahr oder Falsch</translation>
    </message>
    <message>
        <source>A blank choice is present in the middle of the question. Only choices at the end may be blank.</source>
        <translation>Mitten in der Frage steht eine leere Antwortmöglichkeit. Nur Antwortmöglichkeiten am Ende dürfen leer sein.</translation>
    </message>
</context>
<context>
    <name>QuestionEditor</name>
    <message>
        <source>Edit Exam</source>
        <translation>Prüfungseditor</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Add your question here</source>
        <translation>Ihre Frage hier eingeben</translation>
    </message>
    <message>
        <source>True or False</source>
        <translation>Wahr oder Falsch</translation>
    </message>
    <message>
        <source>Fill In the Blank</source>
        <translation>Lückentext</translation>
    </message>
    <message>
        <source>Enter the answer to this question (Case Sensitve)</source>
        <translation>Die Antwort auf diese Frage eingeben (Groß-/Kleinschreibung zählt)</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Wahr</translation>
    </message>
    <message>
        <source>Explanation</source>
        <translation>Erklärung</translation>
    </message>
    <message>
        <source>Enter an explanation to the answer for this question</source>
        <translation>Eine Erklärung der Antwort auf diese Frage eingeben</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Select the type of question</source>
        <translation>Die Art der Frage wählen</translation>
    </message>
    <message>
        <source>Multi C</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Multi A</source>
        <translation>Mehrere</translation>
    </message>
    <message>
        <source>Fill Blank</source>
        <translation>Lücke</translation>
    </message>
    <message>
        <source>T or F</source>
        <translation>W/F</translation>
    </message>
    <message>
        <source>Multiple choices with one answer</source>
        <translation>Auswahlfrage mit einer richtigen Antwort</translation>
    </message>
    <message>
        <source>Multiple choices with multiple answers</source>
        <translation>Auswahlfrage mit mehreren richtigen Antworten</translation>
    </message>
    <message>
        <source>Fill in the blank question</source>
        <translation>Frage mit Lückentext</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Edit the exam&apos;s properties,  such as name, author and passing mark</source>
        <translation>Die Angaben der Prüfung bearbeiten, etwa Name, Autor und Bestehensgrenze</translation>
    </message>
    <message>
        <source>&amp;Picture</source>
        <translation>&amp;Bild</translation>
    </message>
    <message>
        <source>Add a picture file to show during the exam</source>
        <translation>Eine Bilddatei hinzufügen, die während der Prüfung angezeigt wird</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>Los</translation>
    </message>
    <message>
        <source>Enter the number of the question you want to view in the box to the left, then select &quot;GO&quot;</source>
        <translation>Die Nummer der gewünschten Frage links eingeben, dann „Los“ wählen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Ändern</translation>
    </message>
    <message>
        <source>Edit the changes made to the current question. </source>
        <translation>Die Änderungen an der aktuellen Frage übernehmen. </translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Anfügen</translation>
    </message>
    <message>
        <source>Add the current questions data into a new question of the exam.</source>
        <translation>Die Angaben als neue Frage der Prüfung anfügen.</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new question. This button will clear all fields.</source>
        <translation>Eine neue Frage anlegen. Alle Felder werden geleert.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the current exam questions into the exam file</source>
        <translation>Die Fragen der Prüfung in der Prüfungsdatei speichern</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Be&amp;enden</translation>
    </message>
    <message>
        <source>Exit this exam</source>
        <translation>Diese Prüfung verlassen</translation>
    </message>
    <message>
        <source>Enter the number of the question you wish to view, then select &quot;GO&quot;</source>
        <translation>Die Nummer der gewünschten Frage eingeben, dann „Los“ wählen</translation>
    </message>
    <message>
        <source>Edit Exam: </source>
        <translation>Prüfungseditor: </translation>
    </message>
    <message>
        <source>No question of the number exsists</source>
        <translation>Eine Frage mit dieser Nummer gibt es nicht</translation>
    </message>
    <message>
        <source>No Question</source>
        <translation>Keine Frage</translation>
    </message>
    <message>
        <source>This exam already holds %1 questions, the most an exam can hold. The question was not added.</source>
        <translation>Diese Prüfung enthält bereits die Höchstzahl von %1 Fragen. Die Frage wurde nicht angefügt.</translation>
    </message>
    <message>
        <source>Too Many Questions</source>
        <translation>Zu viele Fragen</translation>
    </message>
    <message>
        <source>New Question</source>
        <translation>Neue Frage</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Data has been changed, do you wish stop and edit or add this data?</source>
        <translation>Die Angaben wurden geändert. Möchten Sie bei dieser Frage bleiben, um sie zu übernehmen oder anzufügen?</translation>
    </message>
    <message>
        <source>Save your changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Save the current exam?</source>
        <translation>Die aktuelle Prüfung speichern?</translation>
    </message>
    <message>
        <source>Save Exam?</source>
        <translation>Prüfung speichern?</translation>
    </message>
    <message>
        <source>&amp;Topic</source>
        <translation>&amp;Thema</translation>
    </message>
    <message>
        <source>The question&apos;s topic: its levels joined by &quot;/&quot;, as in Networks/Routing</source>
        <translation>Das Thema der Frage, die Ebenen durch „/“ getrennt, etwa Netze/Routing</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
</context>
<context>
    <name>QuestionNavigation</name>
    <message>
        <source>Question %1 of %2</source>
        <translation>Frage %1 von %2</translation>
    </message>
</context>
<context>
    <name>QuestionPanel</name>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Your current questions</source>
        <translation>Ihre aktuelle Frage</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Wahr</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Fill in the blank</source>
        <translation>Lückentext</translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Hinweise:</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close the report</source>
        <translation>Den Bericht schließen</translation>
    </message>
    <message>
        <source>Import Report</source>
        <translation>Importbericht</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Format: %1</source>
        <translation>Format: %1</translation>
    </message>
    <message>
        <source>Questions imported: %1</source>
        <translation>Importierte Fragen: %1</translation>
    </message>
    <message>
        <source>Questions skipped: %1</source>
        <translation>Übersprungene Fragen: %1</translation>
    </message>
    <message>
        <source>A run needs at least two questions: add more in the editor.</source>
        <translation>Ein Durchlauf braucht mindestens zwei Fragen: fügen Sie unter „Bearbeiten“ weitere hinzu.</translation>
    </message>
    <message>
        <source>No question could be imported, so no exam was made.</source>
        <translation>Es konnte keine Frage importiert werden, daher wurde keine Prüfung angelegt.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Export Report</source>
        <translation>Exportbericht</translation>
    </message>
    <message>
        <source>Questions exported: %1</source>
        <translation>Exportierte Fragen: %1</translation>
    </message>
    <message>
        <source>No question could be exported, so no file was written.</source>
        <translation>Es konnte keine Frage exportiert werden, daher wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Question %1: %2</source>
        <translation>Frage %1: %2</translation>
    </message>
    <message>
        <source>None.</source>
        <translation>Keine.</translation>
    </message>
    <message>
        <source>Questions with no explanation in the bank: %1</source>
        <translation>Fragen ohne Erklärung im Katalog: %1</translation>
    </message>
    <message>
        <source>Topics found: %1</source>
        <translation>Gefundene Themen: %1</translation>
    </message>
    <message>
        <source>Questions with no topic: %1</source>
        <translation>Fragen ohne Thema: %1</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, Zeile %2: %3</translation>
    </message>
    <message numerus="yes">
        <source>Topics found: %1, %n with the levels above them</source>
        <translation>
            <numerusform>Gefundene Themen: %1, mit den Ebenen darüber %n</numerusform>
            <numerusform>Gefundene Themen: %1, mit den Ebenen darüber %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultsWindow</name>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>Print these results or save them as a PDF file</source>
        <translation>Diese Ergebnisse drucken oder als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Retake Wrong</source>
        <translation>&amp;Fehler üben</translation>
    </message>
    <message>
        <source>Take the questions marked Wrong again</source>
        <translation>Die als falsch markierten Fragen noch einmal beantworten</translation>
    </message>
    <message>
        <source>Enter your name here</source>
        <translation>Ihren Namen eingeben</translation>
    </message>
    <message>
        <source>Exam Results</source>
        <translation>Prüfungsergebnis</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Exam:</source>
        <translation>Prüfung:</translation>
    </message>
    <message>
        <source>Name of the current exam</source>
        <translation>Name der aktuellen Prüfung</translation>
    </message>
    <message>
        <source>Score:</source>
        <translation>Punkte:</translation>
    </message>
    <message>
        <source>Your score for this exam</source>
        <translation>Ihre Punkte in dieser Prüfung</translation>
    </message>
    <message>
        <source>Result: </source>
        <translation>Ergebnis: </translation>
    </message>
    <message>
        <source>Passed or Failed</source>
        <translation>Bestanden oder nicht bestanden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>Enter your name here to be added to the history file</source>
        <translation>Ihren Namen für den Eintrag im Verlauf eingeben</translation>
    </message>
    <message>
        <source>Add to History</source>
        <translation>In den Verlauf</translation>
    </message>
    <message>
        <source>Add your results to the exam&apos;s history file</source>
        <translation>Ihr Ergebnis in den Verlauf der Prüfung eintragen</translation>
    </message>
    <message>
        <source>Exam Summary</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>Click on a question to view the answer</source>
        <translation>Eine Frage anklicken, um die Antwort anzuzeigen</translation>
    </message>
    <message>
        <source>You have already added these results to your history file</source>
        <translation>Sie haben dieses Ergebnis bereits in den Verlauf eingetragen</translation>
    </message>
    <message>
        <source>History Already Added</source>
        <translation>Bereits eingetragen</translation>
    </message>
    <message>
        <source>Name is not valid, enter a name</source>
        <translation>Der Name ist ungültig, bitte einen Namen eingeben</translation>
    </message>
    <message>
        <source>Enter a name</source>
        <translation>Name fehlt</translation>
    </message>
    <message>
        <source>Exam results have been added to your history file</source>
        <translation>Das Ergebnis wurde in den Verlauf eingetragen</translation>
    </message>
    <message>
        <source>History Added</source>
        <translation>Eingetragen</translation>
    </message>
    <message>
        <source>You haven&apos;t saved these results to your history file, would you like to now?</source>
        <translation>Sie haben dieses Ergebnis nicht in den Verlauf eingetragen. Jetzt eintragen?</translation>
    </message>
    <message>
        <source>Save History?</source>
        <translation>Verlauf speichern?</translation>
    </message>
    <message>
        <source>Question Memory</source>
        <translation>Fragengedächtnis</translation>
    </message>
    <message>
        <source>Your score in each topic</source>
        <translation>Ihr Ergebnis in jedem Thema</translation>
    </message>
    <message>
        <source>The topics in which too few answers were right to pass</source>
        <translation>Die Themen, in denen zum Bestehen zu wenige Antworten richtig waren</translation>
    </message>
</context>
<context>
    <name>ReviewQuestionPanel</name>
    <message>
        <source>Your Answer:</source>
        <translation>Ihre Antwort:</translation>
    </message>
    <message>
        <source>Correct Answer</source>
        <translation>Richtige Antwort</translation>
    </message>
</context>
<context>
    <name>ReviewWindow</name>
    <message>
        <source>Exam Review</source>
        <translation>Durchsicht der Prüfung</translation>
    </message>
    <message>
        <source>Green = Correct Answer</source>
        <translation>Grün = richtige Antwort</translation>
    </message>
    <message>
        <source>Show Picture</source>
        <translation>Bild anzeigen</translation>
    </message>
    <message>
        <source>View the picture</source>
        <translation>Das Bild anzeigen</translation>
    </message>
    <message>
        <source>Show Answer</source>
        <translation>Antwort zeigen</translation>
    </message>
    <message>
        <source>Show the answer with an explanation</source>
        <translation>Die Antwort mit Erklärung anzeigen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Go to the previous question</source>
        <translation>Zur vorigen Frage</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Go to the next question</source>
        <translation>Zur nächsten Frage</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
</context>
<context>
    <name>RunKeeper</name>
    <message>
        <source>Cannot keep the unfinished run in the question memory %1: %2</source>
        <translation>Der unterbrochene Durchlauf kann nicht im Fragengedächtnis %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>RunKind</name>
    <message>
        <source>the run kind &quot;%1&quot; is unknown</source>
        <translation>die Art des Durchlaufs „%1“ ist unbekannt</translation>
    </message>
</context>
<context>
    <name>RunSetup</name>
    <message>
        <source>Time Left: %1</source>
        <translation>Restzeit: %1</translation>
    </message>
</context>
<context>
    <name>Scoring</name>
    <message>
        <source>Exam: </source>
        <translation>Prüfung: </translation>
    </message>
    <message>
        <source>Score: %1 out of %2 / %3</source>
        <translation>Punkte: %1 von %2 / %3</translation>
    </message>
    <message>
        <source>Result: Passed</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <source>Result: Failed</source>
        <translation>Nicht bestanden</translation>
    </message>
    <message>
        <source>Failed: fewer than %1 right in %2.</source>
        <translation>Nicht bestanden: weniger als %1 richtig in %2.</translation>
    </message>
    <message>
        <source>%1: Right  Q: %2</source>
        <translation>%1: Richtig  Frage: %2</translation>
    </message>
    <message>
        <source>%1: Wrong  Q: %2</source>
        <translation>%1: Falsch  Frage: %2</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>Practice exams on any subject</source>
        <translation>Übungsprüfungen für jedes Fach</translation>
    </message>
    <message>
        <source>Press a key to continue</source>
        <translation>Weiter mit beliebiger Taste</translation>
    </message>
</context>
<context>
    <name>StatisticsModel</name>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Seen</source>
        <translation>Gesehen</translation>
    </message>
    <message>
        <source>Missed</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>% Right</source>
        <translation>% richtig</translation>
    </message>
    <message>
        <source>Last Seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>Next Due</source>
        <translation>Fällig</translation>
    </message>
    <message>
        <source>Recall %</source>
        <translation>Abruf&#xa0;%</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Question %1</source>
        <translation>Frage %1</translation>
    </message>
    <message>
        <source>Answer: </source>
        <translation>Antwort: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>S&amp;how:</source>
        <translation>&amp;Anzeigen:</translation>
    </message>
    <message>
        <source>All questions</source>
        <translation>Alle Fragen</translation>
    </message>
    <message>
        <source>Never seen</source>
        <translation>Nie gesehen</translation>
    </message>
    <message>
        <source>Missed last time</source>
        <translation>Zuletzt falsch</translation>
    </message>
    <message>
        <source>Due now</source>
        <translation>Jetzt fällig</translation>
    </message>
    <message>
        <source>Mastered</source>
        <translation>Beherrscht</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Fragen</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren…</translation>
    </message>
    <message>
        <source>Save this table as a CSV file</source>
        <translation>Diese Tabelle als CSV-Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Forget</source>
        <translation>&amp;Vergessen</translation>
    </message>
    <message>
        <source>Forget what you got right and wrong in this exam&apos;s questions</source>
        <translation>Vergessen, was Sie bei den Fragen dieser Prüfung richtig und falsch hatten</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>Question Statistics - </source>
        <translation>Fragenstatistik – </translation>
    </message>
    <message>
        <source>No question memory. %1</source>
        <translation>Kein Fragengedächtnis. %1</translation>
    </message>
    <message>
        <source>Forget what you got right and wrong in every question of this exam?
The same questions in other exams are forgotten too.</source>
        <translation>Vergessen, was Sie bei jeder Frage dieser Prüfung richtig und falsch hatten?
Dieselben Fragen in anderen Prüfungen werden ebenfalls vergessen.</translation>
    </message>
    <message>
        <source>Forget</source>
        <translation>Vergessen</translation>
    </message>
    <message>
        <source>Fo&amp;recast</source>
        <translation>Vo&amp;rhersage</translation>
    </message>
    <message>
        <source>C&amp;alibration</source>
        <translation>&amp;Kalibrierung</translation>
    </message>
    <message>
        <source>To&amp;pic:</source>
        <translation>&amp;Thema:</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Seen</source>
        <translation>Gesehen</translation>
    </message>
    <message>
        <source>Mean Recall %</source>
        <translation>Ø Abruf&#xa0;%</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Fällig</translation>
    </message>
    <message>
        <source>Expected Lost</source>
        <translation>Erw. verloren</translation>
    </message>
    <message>
        <source>At Least Met %</source>
        <translation>Mind. erreicht&#xa0;%</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>&amp;Topics</source>
        <translation>T&amp;hemen</translation>
    </message>
    <message>
        <source>All topics</source>
        <translation>Alle Themen</translation>
    </message>
    <message>
        <source>Forecast, calibration or topics</source>
        <translation>Vorhersage, Kalibrierung oder Themen</translation>
    </message>
</context>
<context>
    <name>TextRules</name>
    <message>
        <source>%1%</source>
        <translation>%1&#xa0;%</translation>
    </message>
</context>
<context>
    <name>TopicChoiceWindow</name>
    <message>
        <source>Practice Topics</source>
        <translation>Themen zum Trainieren</translation>
    </message>
    <message>
        <source>Practice draws from the &amp;questions of the checked topics:</source>
        <translation>Trainieren zieht aus den &amp;Fragen der angehakten Themen:</translation>
    </message>
    <message>
        <source>Check &amp;All</source>
        <translation>&amp;Alle anhaken</translation>
    </message>
    <message>
        <source>Clear A&amp;ll</source>
        <translation>Alle a&amp;bwählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Fragen</translation>
    </message>
</context>
<context>
    <name>TopicScores</name>
    <message>
        <source>%1: %2 of %3</source>
        <translation>%1: %2 von %3</translation>
    </message>
    <message>
        <source>%1: %2 of %3 (at least %4)</source>
        <translation>%1: %2 von %3 (mindestens %4)</translation>
    </message>
</context>
<context>
    <name>Topics</name>
    <message>
        <source>The topics file %1 could not be written.

%2</source>
        <translation>Die Themendatei %1 konnte nicht geschrieben werden.

%2</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <translation>sie ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>the first line is not &quot;quandrel-topics 1&quot;</source>
        <translation>die erste Zeile ist nicht „quandrel-topics 1“</translation>
    </message>
    <message>
        <source>the line is neither a question&apos;s topic nor a blueprint line</source>
        <translation>die Zeile ist weder das Thema einer Frage noch eine Zeile des Prüfungsplans</translation>
    </message>
    <message>
        <source>The bank&apos;s Per runs break the blueprint&apos;s rules, so the exam has no blueprint.</source>
        <translation>Die Werte des Katalogs für „Je Durchlauf“ verstoßen gegen die Regeln des Prüfungsplans, daher hat die Prüfung keinen Prüfungsplan.</translation>
    </message>
    <message>
        <source>The topics file %1 is damaged at line %2: %3.</source>
        <translation>Die Themendatei %1 ist in Zeile %2 beschädigt: %3.</translation>
    </message>
    <message>
        <source>The topics file %1 was written by a newer version of Quandrel.</source>
        <translation>Die Themendatei %1 wurde von einer neueren Version von Quandrel geschrieben.</translation>
    </message>
    <message>
        <source>The topics file %1 cannot be read: %2.</source>
        <translation>Die Themendatei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The exam is used without topics, and the file is left as it is.</source>
        <translation>Die Prüfung wird ohne Themen verwendet, und die Datei bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The questions were saved, but not their topics: the topics file %1 was written by a newer version of Quandrel and is left as it is.</source>
        <translation>Die Fragen wurden gespeichert, ihre Themen aber nicht: die Themendatei %1 wurde von einer neueren Version von Quandrel geschrieben und bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>The questions were saved, but not their topics: the topics file %1 could not be read and is left as it is.</source>
        <translation>Die Fragen wurden gespeichert, ihre Themen aber nicht: die Themendatei %1 konnte nicht gelesen werden und bleibt, wie sie ist.</translation>
    </message>
    <message numerus="yes">
        <source>%n question(s) of this exam lost their topic: they were changed or removed by another program.</source>
        <translation>
            <numerusform>%n Frage dieser Prüfung hat ihr Thema verloren, weil ein anderes Programm sie geändert oder entfernt hat.</numerusform>
            <numerusform>%n Fragen dieser Prüfung haben ihr Thema verloren, weil ein anderes Programm sie geändert oder entfernt hat.</numerusform>
        </translation>
    </message>
    <message>
        <source>The topics were not changed: the topics file %1 is left as it is, because %2.</source>
        <translation>Die Themen wurden nicht geändert: die Themendatei %1 bleibt, wie sie ist, weil %2.</translation>
    </message>
    <message>
        <source>it was written by a newer version of Quandrel</source>
        <translation>sie von einer neueren Version von Quandrel geschrieben wurde</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>sie nicht gelesen werden konnte</translation>
    </message>
    <message>
        <source>The blueprint in %1 was not changed, because it breaks its rules:

%2</source>
        <translation>Der Prüfungsplan in %1 wurde nicht geändert, weil er gegen seine Regeln verstößt:

%2</translation>
    </message>
    <message>
        <source>%1: At least needs a Per run.</source>
        <translation>%1: „Mindestens“ braucht einen Wert bei „Je Durchlauf“.</translation>
    </message>
    <message>
        <source>%1: At least is above Per run.</source>
        <translation>%1: „Mindestens“ ist größer als „Je Durchlauf“.</translation>
    </message>
    <message>
        <source>%1 has a Per run twice.</source>
        <translation>%1: „Je Durchlauf“ ist doppelt angegeben.</translation>
    </message>
    <message>
        <source>%1 and %2 both have a Per run, but one is under the other.</source>
        <translation>%2 liegt unter %1; beide haben „Je Durchlauf“.</translation>
    </message>
    <message numerus="yes">
        <source>%1: Per run is above the %n question(s) under it.</source>
        <translation>
            <numerusform>%1: „Je Durchlauf“ ist größer als die %n Frage des Themas.</numerusform>
            <numerusform>%1: „Je Durchlauf“ ist größer als die %n Fragen des Themas.</numerusform>
        </translation>
    </message>
    <message>
        <source>The topics file %1 is damaged and was left as it is, because no copy of it could be kept beside it.

%2</source>
        <translation>Die Themendatei %1 ist beschädigt und blieb, wie sie ist, weil keine Kopie von ihr daneben angelegt werden konnte.

%2</translation>
    </message>
    <message>
        <source>Line %1 is damaged too.</source>
        <translation>Zeile %1 ist ebenfalls beschädigt.</translation>
    </message>
    <message>
        <source>Lines %1 are damaged too.</source>
        <translation>Die Zeilen %1 sind ebenfalls beschädigt.</translation>
    </message>
    <message>
        <source>The exam is used with the topics and blueprint lines that could be read. When the topics are next saved, the damaged file is kept beside them as %1.</source>
        <translation>Die Prüfung wird mit den Themen und Zeilen des Prüfungsplans verwendet, die gelesen werden konnten. Wenn die Themen das nächste Mal gespeichert werden, wird die beschädigte Datei daneben als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>line %1</source>
        <comment>of the topics file</comment>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>lines %1</source>
        <comment>of the topics file</comment>
        <translation>Zeilen %1</translation>
    </message>
    <message>
        <source>The damaged topics file was replaced without what could not be read of it (%1). The damaged file is kept as %2.</source>
        <translation>Die beschädigte Themendatei wurde ohne das ersetzt, was aus ihr nicht gelesen werden konnte (%1). Die beschädigte Datei wird als %2 aufbewahrt.</translation>
    </message>
    <message>
        <source>Too many copies of it are kept already.</source>
        <translation>Es werden bereits zu viele Kopien von ihr aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>TopicsWindow</name>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>The exam&apos;s topics, with the number of questions at or under each</source>
        <translation>Die Themen der Prüfung, jeweils mit der Zahl der Fragen darin und darunter</translation>
    </message>
    <message>
        <source>New &amp;name:</source>
        <translation>Neuer &amp;Name:</translation>
    </message>
    <message>
        <source>The chosen topic&apos;s new name</source>
        <translation>Der neue Name des gewählten Themas</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Give the chosen topic the new name</source>
        <translation>Dem gewählten Thema den neuen Namen geben</translation>
    </message>
    <message>
        <source>Merge &amp;into:</source>
        <translation>Zusammenführen &amp;in:</translation>
    </message>
    <message>
        <source>The topic the chosen one goes into</source>
        <translation>Das Thema, in dem das gewählte aufgeht</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Zusammenführen</translation>
    </message>
    <message>
        <source>Put the chosen topic and all under it into the other topic</source>
        <translation>Das gewählte Thema mit allem darunter im anderen Thema aufgehen lassen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>Topic</source>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Fragen</translation>
    </message>
    <message>
        <source>Type the topic&apos;s new name.</source>
        <translation>Geben Sie den neuen Namen des Themas ein.</translation>
    </message>
    <message>
        <source>Rename Topic</source>
        <translation>Thema umbenennen</translation>
    </message>
    <message>
        <source>Put &quot;%1&quot; and all under it into &quot;%2&quot;?</source>
        <translation>„%1“ mit allem darunter in „%2“ zusammenführen?</translation>
    </message>
    <message>
        <source>Merge Topic</source>
        <translation>Themen zusammenführen</translation>
    </message>
    <message>
        <source>&amp;One from each</source>
        <translation>&amp;Je eine pro Thema</translation>
    </message>
    <message>
        <source>Draw one question from every topic of the chosen topic&apos;s level, and none from the others</source>
        <translation>Eine Frage aus jedem Thema auf der Ebene des gewählten Themas ziehen und keine aus den anderen</translation>
    </message>
    <message>
        <source>Per run</source>
        <translation>Je Durchlauf</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>How many questions a run draws from the topic and those under it</source>
        <translation>Wie viele Fragen ein Durchlauf aus dem Thema und den Themen darunter zieht</translation>
    </message>
    <message>
        <source>How many of them must be right for the run to pass</source>
        <translation>Wie viele davon richtig sein müssen, damit der Durchlauf bestanden ist</translation>
    </message>
    <message>
        <source>Its Per run and At least are added to those of &quot;%1&quot;: Per run %2, At least %3.</source>
        <translation>Seine Werte bei „Je Durchlauf“ und „Mindestens“ kommen zu denen von „%1“ hinzu: „Je Durchlauf“ %2, „Mindestens“ %3.</translation>
    </message>
    <message>
        <source>Its Per run is added to that of &quot;%1&quot;: Per run %2.</source>
        <translation>Sein Wert bei „Je Durchlauf“ kommt zu dem von „%1“ hinzu: „Je Durchlauf“ %2.</translation>
    </message>
</context>
</TS>
