<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FrontPage</name>
    <message>
        <source>&amp;Print Exam...</source>
        <translation>&amp;Prüfung drucken...</translation>
    </message>
</context>
<context>
    <name>Overviewfrm</name>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Double click a question or press Enter to go to it</source>
        <translation>Doppelklicken Sie auf eine Frage oder drücken Sie die Eingabetaste, um zu ihr zu gehen</translation>
    </message>
    <message>
        <source>Every question of the exam, answered or not, and flagged</source>
        <translation>Jede Frage der Prüfung, beantwortet oder nicht, und markiert</translation>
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
        <translation>Markiert</translation>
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
</context>
<context>
    <name>Progressfrm</name>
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
        <translation>Die Versuche aller oder eines Namens zeigen</translation>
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
        <translation>Bestehensgrenze (%1%)</translation>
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
    <name>Resultsfrm</name>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print these results or save them as a PDF file</source>
        <translation>Diese Ergebnisse drucken oder als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>&amp;Retake Wrong</source>
        <translation>Falsche &amp;wiederholen</translation>
    </message>
    <message>
        <source>Take the questions marked Wrong again</source>
        <translation>Die als falsch markierten Fragen noch einmal beantworten</translation>
    </message>
</context>
<context>
    <name>RunExamfrm</name>
    <message>
        <source>&amp;Flag</source>
        <translation>&amp;Markieren</translation>
    </message>
    <message>
        <source>Mark this question for review</source>
        <translation>Diese Frage zur Überprüfung markieren</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>Ü&amp;bersicht</translation>
    </message>
    <message>
        <source>List every question, answered or not, and flagged</source>
        <translation>Jede Frage auflisten, beantwortet oder nicht, und markiert</translation>
    </message>
</context>
<context>
    <name>ShowHistoryfrm</name>
    <message>
        <source>&amp;Progress</source>
        <translation>&amp;Fortschritt</translation>
    </message>
    <message>
        <source>Show a chart of the scores</source>
        <translation>Ein Diagramm der Ergebnisse zeigen</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>Save the history as a CSV file</source>
        <translation>Den Verlauf als CSV-Datei speichern</translation>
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
</TS>
