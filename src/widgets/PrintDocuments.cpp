// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/PrintDocuments.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>
#include <cmath>
#include <memory>

#include "core/exam/AnswerCoding.h"
#include "core/exam/Exam.h"
#include "core/exam/Status.h"
#include "core/exam/TextRules.h"
#include "core/run/ExamRun.h"
#include "core/run/Scoring.h"
#include "widgets/PictureLoader.h"

namespace printing {
namespace {

// The papers' own texts, translated in a context of their own.
class PrintTexts {
    Q_DECLARE_TR_FUNCTIONS(PrintTexts)
};

// A stored field as it shows: up to its first zero, line breaks as "\n",
// without trailing blanks.
QString shownText(const exam::ExamRecord& q, exam::ExamField f) {
    return exam::text::trimRight(exam::text::toBoxText(q.field(f)));
}

// A paragraph that keeps the blanks and line breaks of the text it holds;
// an indented one sits a quarter inch in.
QString para(const QString& html, bool indented = false) {
    // pre-wrap keeps the blanks and line breaks that HTML would otherwise collapse, while long
    // lines still wrap. -qt-block-indent counts indent levels of the document's indent width,
    // which blockDocument sets to 24, so level 1 is the quarter inch.
    return QStringLiteral(
               "<p style=\"white-space: pre-wrap; margin-top: 0; margin-bottom: 3px;"
               " -qt-block-indent: %1\">")
               .arg(indented ? 1 : 0) +
           html + QStringLiteral("</p>");
}

// Every stored text passes through this before it goes into the HTML, so a < or & in a question
// prints as itself and never becomes markup.
QString esc(const QString& s) { return s.toHtmlEscaped(); }

// The time limit is a stored text: a plain number is counted in minutes with
// its plural form; any other text is printed as it stands.
QString minutesText(const QString& limit) {
    // An empty limit gives an empty value, and examPaper still prints the Time label with nothing
    // after it.
    if (limit.isEmpty()) return {};
    bool isNumber = false;
    const int minutes = limit.toInt(&isNumber);
    // Only a number written exactly as QString::number writes it counts: "45" becomes the plural
    // form, while "045" or "+45" parse but fail the comparison and are printed as typed with
    // "minutes".
    if (isNumber && QString::number(minutes) == limit) {
        // %n with a count selects the plural form from the translation, "minute" for 1 and
        // "minutes" otherwise.
        return PrintTexts::tr("%n minute(s)", nullptr, minutes);
    }
    return PrintTexts::tr("%1 minutes").arg(limit);
}

// Both the label and the value are escaped here, so callers pass plain text, not HTML; the label
// is bold and the value follows after one blank.
QString labelled(const QString& label, const QString& value) {
    return para(QStringLiteral("<b>") + esc(label) + QStringLiteral("</b> ") + esc(value));
}

// An empty optional, a record whose type is not known, counts as a question without choices.
bool isChoiceType(std::optional<exam::QuestionType> type) { return type && hasChoices(*type); }

// An answer code in words: the letters with their choices, True or False, or
// the text typed.
QString answerWords(const exam::ExamRecord& q, const QString& code) {
    const std::optional<exam::QuestionType> type = questionTypeOf(q);
    if (isChoiceType(type)) {
        QStringList parts;
        // Each letter A to E in the code adds one line with its choice; e.g. the code "AC" gives
        // "A. " and choice A's text, then "C. " and choice C's text.
        for (const QChar c : code) {
            const int i = c.unicode() - u'A';
            // Any character outside A to E, such as a lower case letter or a separator, is
            // skipped; when none is left, the code falls through and is returned as it stands.
            if (i < 0 || i > 4) continue;
            const exam::ExamField choice =
                static_cast<exam::ExamField>(static_cast<int>(exam::ExamField::ChoiceA) + i);
            parts << exam::answer::letter(i) + QStringLiteral(". ") + shownText(q, choice);
        }
        // The line breaks print as separate lines because para keeps them.
        if (!parts.isEmpty()) return parts.join(u'\n');
    } else if (type == exam::QuestionType::TrueFalse) {
        // Any other true/false code, and the code of any other type, such as a fill-in text, is
        // returned unchanged.
        if (code == QStringLiteral("T")) return PrintTexts::tr("True");
        if (code == QStringLiteral("F")) return PrintTexts::tr("False");
    }
    return code;
}

// The correct answer as a box shows it, without trailing blanks.
QString correctCode(const exam::ExamRecord& q) {
    // Both answerWords and the answer key read this result as an answer code.
    return exam::text::trimRight(exam::text::forDisplay(run::scoring::correctAnswer(q)));
}

QString picturePath(const exam::Exam& exam, const exam::ExamRecord& q) {
    // An empty path means no picture, and blockDocument then adds none.
    return exam::Exam::hasPicture(q) ? exam.picturePath(q) : QString();
}

// A record is left out of the paper test only when both its type and its question text show empty;
// a record with either one is numbered and printed.
bool isEmptyRecord(const exam::ExamRecord& q) {
    return shownText(q, exam::ExamField::QType).isEmpty() &&
           shownText(q, exam::ExamField::QText).isEmpty();
}

}  // namespace

Paper resultsPaper(const run::ExamRun& run, const QString& userName, const QString& date) {
    Paper paper;
    const exam::Exam& exam = run.exam();
    // The score is read once: its total sets how many positions are printed, and its right list is
    // indexed by the same positions.
    const run::ExamRun::Score score = run.score();
    QString head = QStringLiteral("<h2>") + esc(run::scoring::examText(exam.header().name)) +
                   QStringLiteral("</h2>");
    // A name of only blanks counts as none, so no empty Name line is printed.
    if (!userName.trimmed().isEmpty()) head += labelled(PrintTexts::tr("Name:"), userName);
    head += labelled(PrintTexts::tr("Date:"), date);
    head +=
        para(QStringLiteral("<b>") + esc(run::scoring::scoreText(score.rightCount, score.total)) +
             QStringLiteral("</b>"));
    head += para(QStringLiteral("<b>") + esc(run::scoring::verdictText(score.passed)) +
                 QStringLiteral("</b>"));
    // Only unmet at-least requirements get a line, each in missedText's wording.
    for (const run::scoring::AtLeastScore& a : score.atLeast) {
        if (!a.isMet()) head += para(esc(run::scoring::missedText(a)));
    }
    // The heading is the paper's first block, with no picture and no page of its own.
    paper.push_back({head, QString(), false});

    // Positions run from 0 to total - 1 and are printed from 1; e.g. position 0 is headed "1.
    // Right" or "1. Wrong".
    for (qint32 p = 0; p < score.total; ++p) {
        const exam::ExamRecord& q = run.questionAt(p);
        const QString given = run.givenAnswer(p);
        const bool right = score.right[static_cast<std::size_t>(p)];
        QString html = para(QStringLiteral("<b>") + QString::number(p + 1) + QStringLiteral(". ") +
                            (right ? PrintTexts::tr("Right") : PrintTexts::tr("Wrong")) +
                            QStringLiteral("</b>"));
        html += para(esc(shownText(q, exam::ExamField::QText)));
        html += labelled(PrintTexts::tr("Your answer:"),
                         given.isEmpty() ? PrintTexts::tr("No answer") : answerWords(q, given));
        html += labelled(PrintTexts::tr("Correct answer:"), answerWords(q, correctCode(q)));
        const QString explanation = shownText(q, exam::ExamField::Explanation);
        if (!explanation.isEmpty()) html += labelled(PrintTexts::tr("Explanation:"), explanation);
        // The block carries the question's picture path, so blockDocument places the picture under
        // its text.
        paper.push_back({html, picturePath(exam, q), false});
    }
    return paper;
}

Paper examPaper(const exam::Exam& exam) {
    Paper paper;
    const exam::ExamHeader header = exam.header();
    QString head = QStringLiteral("<h1>") + esc(header.name) + QStringLiteral("</h1>");
    head += labelled(PrintTexts::tr("Author:"), header.author);
    QString pass = header.pass;
    // A pass mark stored as "70" prints as "70%"; one already ending in % is kept as it is, and an
    // empty one stays empty.
    if (!pass.isEmpty() && !pass.endsWith(u'%')) pass += u'%';
    head += labelled(PrintTexts::tr("Pass mark:"), pass);
    head += labelled(PrintTexts::tr("Time:"), minutesText(header.timeLimit));
    // A line of underscores leaves room to write a name by hand.
    head += labelled(PrintTexts::tr("Name:"), QStringLiteral("_______________________________"));
    paper.push_back({head, QString(), false});

    // The non-empty records are collected once, so the test and the answer key number the same
    // records with the same numbers.
    std::vector<const exam::ExamRecord*> asked;
    for (const exam::ExamRecord& q : exam.questions) {
        if (!isEmptyRecord(q)) asked.push_back(&q);
    }

    // The number is the index among the collected records, so empty records leave no gap: with
    // records 1 and 3 filled and 2 empty, they print as 1 and 2.
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const exam::ExamRecord& q = *asked[i];
        const std::optional<exam::QuestionType> type = questionTypeOf(q);
        QString html = para(QStringLiteral("<b>") + QString::number(i + 1) +
                            QStringLiteral(".</b> ") + esc(shownText(q, exam::ExamField::QText)));
        if (isChoiceType(type)) {
            // Only multiple-answer questions get this instruction; multiple-choice questions show
            // their choices alone.
            if (type == exam::QuestionType::MultipleAnswer)
                html += para(esc(PrintTexts::tr("Choose every right answer.")), true);
            // Blank choices are skipped, but the others keep their own letters, so with B blank
            // the list runs A, C, D, E.
            for (int c = 0; c < 5; ++c) {
                const QString choice = shownText(
                    q,
                    static_cast<exam::ExamField>(static_cast<int>(exam::ExamField::ChoiceA) + c));
                if (choice.isEmpty()) continue;
                html += para(exam::answer::letter(c) + QStringLiteral(". ") + esc(choice), true);
            }
        } else if (type == exam::QuestionType::TrueFalse) {
            html +=
                para(esc(PrintTexts::tr("True")), true) + para(esc(PrintTexts::tr("False")), true);
        } else if (type == exam::QuestionType::FillIn) {
            html += para(esc(PrintTexts::tr("Answer:")) +
                             QStringLiteral(" ________________________________________"),
                         true);
        }
        paper.push_back({html, picturePath(exam, q), false});
    }

    // newPage puts the key on a fresh page and, in printPaper, makes it a part with its own page
    // count.
    paper.push_back({QStringLiteral("<h2>") + esc(PrintTexts::tr("Answer Key")) +
                         QStringLiteral("</h2>") + para(esc(header.name)),
                     QString(), true});
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const exam::ExamRecord& q = *asked[i];
        QString key = correctCode(q);
        // For choice questions only the letters A to E are kept, joined by commas, so a stored
        // "AC" prints "A, C"; other types print their answer in words.
        if (isChoiceType(questionTypeOf(q))) {
            QStringList letters;
            for (const QChar c : key) {
                if (c >= u'A' && c <= u'E') letters << QString(c);
            }
            key = letters.join(QStringLiteral(", "));
        } else {
            key = answerWords(q, key);
        }
        // Each answer is a block of its own, so a page break in the key can fall between any two
        // answers.
        paper.push_back({para(QStringLiteral("<b>") + QString::number(i + 1) +
                              QStringLiteral(".</b> ") + esc(key)),
                         QString(), false});
    }
    return paper;
}

namespace {

// The picture at `path`, or a null image with `reason` set. Huge pictures are
// refused unread, as in the picture viewer.
QImage readPicture(const QString& path, QString& reason) {
    // size() reads only what the format states about its dimensions, so an oversized picture is
    // refused before its pixels are decoded.
    QImageReader reader(path);
    const QSize size = reader.size();
    // size() is invalid when the format does not state it, and the picture is then read in full.
    // The product is taken in 64 bits so that width times height cannot overflow an int.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) {
        reason = PrintTexts::tr("The picture is too large.");
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        // The reader's own reason is shown in the note printed in place of the picture.
        reason = reader.errorString();
        return {};
    }
    return image;
}

}  // namespace

namespace {

// What the pages of a paper share.
struct PageSetup {
    // This is the printable width in device pixels, and every block is laid out at it.
    qreal width = 0;
    qreal bodyHeight = 0;  // the page less its footer
    // This is the number of printer dots per 96-dpi pixel; e.g. at 600 dpi it is 6.25.
    qreal dotScale = 1;
    // This is the space after each block, 0.12 inch in printer dots, or 72 dots at 600 dpi.
    qreal gap = 0;
    QFont font;
};

// A block laid out for the printer: its text, and its picture scaled to fit
// the text's width and half a page, never enlarged.
std::unique_ptr<QTextDocument> blockDocument(const Block& block, std::size_t index,
                                             QPrinter& printer, const PageSetup& setup) {
    auto doc = std::make_unique<QTextDocument>();
    // Laying out against the printer's paint device measures fonts and sizes in printer dots, so
    // the heights found match what is drawn.
    doc->documentLayout()->setPaintDevice(&printer);
    doc->setDefaultFont(setup.font);
    doc->setDocumentMargin(0);
    doc->setTextWidth(setup.width);
    doc->setIndentWidth(24);  // a quarter inch; the layout scales it to the printer
    QString html = block.html;
    if (!block.picturePath.isEmpty()) {
        QString reason;
        const QImage image = readPicture(block.picturePath, reason);
        if (image.isNull()) {
            // A picture that cannot be read is replaced by a note with its path and reason, and
            // the block still prints.
            html += para(esc(PrintTexts::tr("The picture %1 could not be printed: %2")
                                 .arg(QDir::toNativeSeparators(block.picturePath), reason)));
        } else {
            // The size is turned into printer dots and then shrunk, keeping its aspect, to fit the
            // width and half the body. boundedTo never enlarges it. E.g. a 1000x500 picture at a
            // scale of 6.25 is 6250x3125 dots; with a width of 4000 it becomes 4000x2000.
            QSizeF shown = QSizeF(image.size()) * setup.dotScale;
            shown = shown.scaled(shown.boundedTo(QSizeF(setup.width, setup.bodyHeight / 2)),
                                 Qt::KeepAspectRatio);
            // The URL, distinct for each block index, names the image added as a resource, and the
            // img tag below refers to it.
            const QUrl url(QStringLiteral("quandrel-picture:%1").arg(index));
            doc->addResource(QTextDocument::ImageResource, url, image);
            // The width and height are given back in 96-dpi pixels, floored to whole pixels, which
            // the layout scales to the printer.
            html += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                        .arg(url.toString())
                        .arg(std::floor(shown.width() / setup.dotScale))
                        .arg(std::floor(shown.height() / setup.dotScale));
        }
    }
    doc->setHtml(html);
    return doc;
}

// Where the blocks go: each block's first page and its place on it, and the
// page counts of the paper's parts (a block that starts a page of its own
// starts a part: the answer key is counted apart from the test).
struct PageMap {
    // For each block, this is the page it starts on.
    std::vector<int> firstPage;
    // For each block, this is its y offset on its first page, in printer dots.
    std::vector<qreal> top;
    std::vector<int> partOf;     // per page
    std::vector<int> partStart;  // per part, its first page
    std::vector<int> partPages;  // per part
    int pages = 0;
};

}  // namespace

bool printPaper(const Paper& paper, QPrinter& printer) {
    QPainter painter;
    // begin fails when output cannot start, e.g. a PDF file that cannot be written; nothing is
    // printed then.
    if (!painter.begin(&printer)) return false;

    PageSetup setup;
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    setup.width = area.width();
    // Picture sizes in a document are given at 96 dots per inch.
    setup.dotScale = printer.logicalDpiY() / 96.0;
    setup.gap = printer.logicalDpiY() * 0.12;
    setup.font = QFont(QStringLiteral("Arial"));
    setup.font.setPointSizeF(11);
    QFont footFont = setup.font;
    footFont.setPointSizeF(9);
    const qreal footHeight = QFontMetricsF(footFont, &printer).height();
    // The body leaves room for the footer and one gap above it.
    setup.bodyHeight = area.height() - footHeight - setup.gap;

    // First the pages are counted, so that each can say how many its part has.
    PageMap map;
    {
        int page = 0;
        qreal y = 0;
        bool pageEmpty = true;
        // A part starts with a page count of zero; the counts are filled in once all pages are
        // known.
        const auto startPart = [&map](int first) {
            map.partStart.push_back(first);
            map.partPages.push_back(0);
        };
        // The first part starts at page 0 even when no block asks for a new page.
        startPart(0);
        for (std::size_t b = 0; b < paper.size(); ++b) {
            const Block& block = paper[b];
            // Each block is laid out here and again in the printing pass with the same setup, so
            // both passes see the same height.
            const auto doc = blockDocument(block, b, printer, setup);
            const qreal height = doc->size().height();
            // A block goes to the next page when it asks for one or does not fit below what is
            // already there. On an empty page it stays, so a block taller than the room starts at
            // the top. E.g. with a body of 6000, y at 5000 and a height of 1500, 6500 > 6000, so
            // it moves to the next page at y 0.
            if (!pageEmpty && (block.newPage || y + height > setup.bodyHeight)) {
                ++page;
                y = 0;
                // Only a block with newPage opens a part; a break made for lack of room stays in
                // the same part.
                if (block.newPage) startPart(page);
            }
            map.firstPage.push_back(page);
            map.top.push_back(y);
            if (height <= setup.bodyHeight) {
                y += height + setup.gap;
            } else {
                // Longer than a page: the document itself breaks it between lines.
                doc->setPageSize(QSizeF(setup.width, setup.bodyHeight));
                const int pages = doc->pageCount();
                // A block that the document lays out over n pages ends n - 1 pages after its
                // first, e.g. 3 pages move the page on by 2.
                page += pages - 1;
                y = doc->size().height() - (pages - 1) * setup.bodyHeight + setup.gap;
            }
            pageEmpty = false;
        }
        // Pages count from 1, and an empty paper still counts one page.
        map.pages = page + 1;
        for (std::size_t part = 0; part < map.partStart.size(); ++part) {
            // A part ends where the next one starts, and the last part ends at the page count;
            // e.g. parts starting at pages 0 and 4 of 6 have 4 and 2 pages.
            const int end = part + 1 < map.partStart.size() ? map.partStart[part + 1] : map.pages;
            map.partPages[part] = end - map.partStart[part];
            for (int p = map.partStart[part]; p < end; ++p) {
                map.partOf.push_back(static_cast<int>(part));
            }
        }
    }

    // Then they are printed, each with "Page n of m" at its foot.
    int page = 0;
    const auto footer = [&] {
        // The number restarts in each part: page 5, in a part starting at page 4 with 2 pages,
        // reads "Page 2 of 2".
        const int part = map.partOf[static_cast<std::size_t>(page)];
        const int number = page - map.partStart[static_cast<std::size_t>(part)] + 1;
        painter.save();
        painter.setFont(footFont);
        // The footer is drawn at the bottom of the printable area, below the body and its gap.
        painter.drawText(QRectF(0, area.height() - footHeight, setup.width, footHeight),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         PrintTexts::tr("Page %1 of %2")
                             .arg(number)
                             .arg(map.partPages[static_cast<std::size_t>(part)]));
        painter.restore();
    };
    // Each page is finished with its footer before newPage, so turnTo footers every page it
    // leaves. A failed newPage stops the printing with false.
    const auto turnTo = [&](int target) {
        while (page < target) {
            footer();
            if (!printer.newPage()) return false;
            ++page;
        }
        return true;
    };
    for (std::size_t b = 0; b < paper.size(); ++b) {
        const auto doc = blockDocument(paper[b], b, printer, setup);
        if (!turnTo(map.firstPage[b])) return false;
        const qreal height = doc->size().height();
        if (height <= setup.bodyHeight) {
            painter.save();
            // The block is drawn at the offset the counting pass gave it.
            painter.translate(0, map.top[b]);
            doc->drawContents(&painter, QRectF(0, 0, setup.width, height));
            painter.restore();
        } else {
            // Each page slice is drawn by shifting the painter up i body heights and clipping to
            // that slice, and each page after the first is turned to through turnTo.
            doc->setPageSize(QSizeF(setup.width, setup.bodyHeight));
            const int pages = doc->pageCount();
            for (int i = 0; i < pages; ++i) {
                if (i > 0 && !turnTo(page + 1)) return false;
                painter.save();
                painter.translate(0, -i * setup.bodyHeight);
                doc->drawContents(&painter,
                                  QRectF(0, i * setup.bodyHeight, setup.width, setup.bodyHeight));
                painter.restore();
            }
        }
    }
    // The last page gets its footer here because turnTo footers only the pages it leaves; with no
    // blocks nothing is drawn.
    if (!paper.empty()) footer();
    return painter.end();
}

void preparePrinter(QPrinter& printer, const QString& examName) {
    printer.setDocName(documentName(examName));
    // The margins are 15 mm on every side.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

QString documentName(const QString& examName) {
    // E.g. "Unit 3: A/B" becomes "Unit 3_ A_B".
    static const QString kNotInFileNames = QStringLiteral("/\\:*?\"<>|.");
    QString name = examName;
    for (QChar& ch : name) {
        if (ch.category() == QChar::Other_Control || kNotInFileNames.contains(ch)) ch = u'_';
    }
    return name;
}

QString printFailureMessage(const QPrinter& printer) {
    // A PDF with a file name means the file itself was the target; any other case names the
    // printer.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return PrintTexts::tr("The file %1 could not be written.")
            .arg(QDir::toNativeSeparators(printer.outputFileName()));
    }
    return PrintTexts::tr("The printer %1 could not be started.").arg(printer.printerName());
}

QString printFailureTitle(const QPrinter& printer) {
    // PDF output uses the file error title from the exam store; a printer gets its own title.
    return printer.outputFormat() == QPrinter::PdfFormat ? exam::store::kFileErrorTitle
                                                         : PrintTexts::tr("Print Error");
}

}  // namespace printing
