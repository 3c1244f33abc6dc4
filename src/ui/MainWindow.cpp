// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QUrl>

#include "core/Exam.h"
#include "core/ExamStore.h"
#include "core/RunOptionsCheck.h"
#include "core/TextRules.h"
#include "core/interchange/BankFiles.h"
#include "editor/ExamPropertiesWindow.h"
#include "editor/PictureAttachWindow.h"
#include "editor/QuestionEditor.h"
#include "interchange/ReportWindow.h"
#include "results/HistoryWindow.h"
#include "run/ExamWindow.h"
#include "ui/AboutWindow.h"
#include "ui/SplashWindow.h"
#include "widgets/Access.h"
#include "widgets/BusyCursor.h"
#include "widgets/Controls.h"
#include "widgets/PathLabel.h"
#include "widgets/Platform.h"
#include "widgets/PrintDocuments.h"
#include "widgets/Resources.h"
#include "widgets/Twips.h"

namespace {

// The run option boxes stop typing at five characters, but the summary may put
// a longer stored value there; the user may still shorten it.
constexpr int kOptionBoxTyping = 5;

void SetOptionBoxText(QLineEdit* box, const QString& text) {
    box->setMaxLength(qMax<int>(kOptionBoxTyping, text.size()));
    box->setText(text);
}

QLineEdit* OptionBox(QWidget* parent, const QString& name, const QString& tooltip) {
    QLineEdit* t = MakeBox(parent, name, tooltip);
    t->setMaxLength(kOptionBoxTyping);
    QObject::connect(t, &QLineEdit::textEdited, t, [t](const QString& text) {
        t->setMaxLength(qMax<int>(kOptionBoxTyping, text.size()));
    });
    return t;
}

// The manual in the user's language where one is installed (help/help_de.htm),
// else the English one.
QString ManualFile(const QString& folder) {
    const QString language = QLocale().name().section(u'_', 0, 0);
    const QString translated = folder + QStringLiteral("/help/help_%1.htm").arg(language);
    if (language != QStringLiteral("en") && QFileInfo::exists(translated)) return translated;
    return folder + QStringLiteral("/help/help.htm");
}

// The question banks' file dialogs: one entry for each format, and all files.
const QString kGiftFilter = QStringLiteral("GIFT (*.gift *.txt)");
const QString kMoodleXmlFilter = QStringLiteral("Moodle XML (*.xml)");
const QString kAikenFilter = QStringLiteral("Aiken (*.txt)");
const QString kCsvFilter = QStringLiteral("CSV (*.csv)");
QString BankFileFilter() {
    return kGiftFilter + QStringLiteral("|*.gift;*.txt|") + kMoodleXmlFilter +
           QStringLiteral("|*.xml|") + kAikenFilter + QStringLiteral("|*.txt|") + kCsvFilter +
           QStringLiteral("|*.csv|") + MainWindow::tr("All Files (*.*)") + QStringLiteral("|*.*");
}

// The format a file dialog's chosen filter names; none for all files.
std::optional<interchange::Format> FilterFormat(const QString& filter) {
    if (filter == kGiftFilter) return interchange::Format::Gift;
    if (filter == kMoodleXmlFilter) return interchange::Format::MoodleXml;
    if (filter == kAikenFilter) return interchange::Format::Aiken;
    if (filter == kCsvFilter) return interchange::Format::Csv;
    return std::nullopt;
}

}  // namespace

MainWindow::MainWindow(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Quandrel"));
    InitQuandrelResources();
    setWindowIcon(QIcon(QStringLiteral(":/icons/quandrel.svg")));
    BuildMenus();
    BuildControls();
    // An exam file dropped from the desktop loads as Load does.
    setAcceptDrops(true);
    a11y::PrepareWindow(this);

    CentreOnScreen(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
    menuBar = Make<QMenuBar>(this, QStringLiteral("menuBar"));

    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& key, void (MainWindow::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // Qt flips a checkable item's mark before its handler runs; the handler owns
    // that step, so the flip is undone first.
    const auto markItem = [this](QMenu* menu, const char* name, const QString& caption,
                                 const QKeySequence& key, void (MainWindow::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, handler] {
            {
                const QSignalBlocker quiet(a);
                a->setChecked(!a->isChecked());
            }
            (this->*handler)();
        });
        return a;
    };

    FileNm = menuBar->addMenu(tr("&File"));
    FileNm->setObjectName(QStringLiteral("FileNm"));
    Loadmnu = item(FileNm, "Loadmnu", tr("&Load"), QKeySequence(Qt::CTRL | Qt::Key_L),
                   &MainWindow::LoadCmd_Click);
    RunMnu = item(FileNm, "RunMnu", tr("&Run"), QKeySequence(Qt::CTRL | Qt::Key_R),
                  &MainWindow::RunCmd_Click);
    New = item(FileNm, "New", tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
               &MainWindow::NewCmd_Click);
    Editmnu = item(FileNm, "Editmnu", tr("&Edit"), QKeySequence(Qt::CTRL | Qt::Key_E),
                   &MainWindow::CreateCmd_Click);
    PrintExammnu = item(FileNm, "PrintExammnu", tr("&Print Exam..."), QKeySequence(),
                        &MainWindow::PrintExammnu_Click);
    ImportQuestionsmnu = item(FileNm, "ImportQuestionsmnu", tr("&Import Questions..."),
                              QKeySequence(), &MainWindow::ImportQuestionsmnu_Click);
    ExportQuestionsmnu = item(FileNm, "ExportQuestionsmnu", tr("Expor&t Questions..."),
                              QKeySequence(), &MainWindow::ExportQuestionsmnu_Click);
    Exitnm = item(FileNm, "Exitnm", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X),
                  &MainWindow::Exitnm_Click);

    Optionsmnu = menuBar->addMenu(tr("&Options"));
    Optionsmnu->setObjectName(QStringLiteral("Optionsmnu"));
    showAnswersmnu = markItem(Optionsmnu, "showAnswersmnu", tr("&Allow \"Show Answers\""),
                              QKeySequence(Qt::Key_F2), &MainWindow::showAnswersmnu_Click);
    shownummnu = markItem(Optionsmnu, "shownummnu", tr("Show &Question Numbers"),
                          QKeySequence(Qt::Key_F3), &MainWindow::shownummnu_Click);
    offclockmnu = markItem(Optionsmnu, "offclockmnu", tr("Turn Off &Clock"),
                           QKeySequence(Qt::Key_F4), &MainWindow::offclockmnu_Click);

    helpmnu = menuBar->addMenu(tr("&Help"));
    helpmnu->setObjectName(QStringLiteral("helpmnu"));
    manualmnu = item(helpmnu, "manualmnu", tr("&Manual"), QKeySequence(Qt::Key_F1),
                     &MainWindow::manualmnu_Click);
    aboutmnu = item(helpmnu, "aboutmnu", tr("&About"), QKeySequence(Qt::CTRL | Qt::Key_A),
                    &MainWindow::aboutmnu_Click);
}

void MainWindow::BuildControls() {
    // The design's positions are those of the area below the menu bar.
    const int menuHeight = menuBar->sizeHint().height();
    setFixedSize(twips::Px(7140), twips::Px(6990) + menuHeight);
    menuBar->setGeometry(0, 0, width(), menuHeight);
    auto* client = new QWidget(this);
    client->setGeometry(0, menuHeight, width(), height() - menuHeight);
    client->setFont(twips::ArialBold());

    OptionsFra = MakeFrame(client, "OptionsFra", tr("Options"));
    twips::Place(OptionsFra, 240, 240, 1815, 2775);
    LoadCmd = MakeButton(OptionsFra, "LoadCmd", tr("&Load"), tr("Load an exam"));
    twips::Place(LoadCmd, 240, 360, 1335, 375);
    RunCmd = MakeButton(OptionsFra, "RunCmd", tr("&Run"), tr("Run the loaded exam"));
    twips::Place(RunCmd, 240, 960, 1335, 375);
    RunCmd->setEnabled(false);
    NewCmd = MakeButton(OptionsFra, "NewCmd", tr("&New"), tr("Create a new exam"));
    twips::Place(NewCmd, 240, 1560, 1335, 375);
    CreateCmd = MakeButton(OptionsFra, "CreateCmd", tr("&Edit"), tr("Edit and create questions"));
    twips::Place(CreateCmd, 240, 2160, 1335, 375);
    CreateCmd->setEnabled(false);

    EditOptionsFra = MakeFrame(client, "EditOptionsFra", tr("Edit Options"));
    twips::Place(EditOptionsFra, 240, 3240, 1815, 2535);
    EditOptionsFra->setVisible(false);
    NumQuestionsLBL = MakeLabel(EditOptionsFra, "NumQuestionsLBL", tr("# of Questions"));
    twips::Place(NumQuestionsLBL, 120, 360, 1455, 255);
    EditNumQuestionsTXT = OptionBox(EditOptionsFra, "EditNumQuestionsTXT",
                                    tr("Change the number of questions on the exam"));
    twips::Place(EditNumQuestionsTXT, 960, 720, 735, 315);
    NumQuestionsLBL->setBuddy(EditNumQuestionsTXT);
    EditTimelbl = MakeLabel(EditOptionsFra, "EditTimelbl", tr("Time Limit"));
    twips::Place(EditTimelbl, 120, 1320, 1575, 255);
    EditTimetxt =
        OptionBox(EditOptionsFra, "EditTimetxt", tr("Change the time limit of the exam (1 - 300)"));
    twips::Place(EditTimetxt, 960, 1560, 735, 315);
    EditTimelbl->setBuddy(EditTimetxt);
    editresetcmd = MakeButton(EditOptionsFra, "editresetcmd", tr("Re&set"),
                              tr("Reset the options back to their defaults"));
    twips::Place(editresetcmd, 240, 2040, 1335, 375);

    ExamDataFra = MakeFrame(client, "ExamDataFra", tr("Current Exam"));
    twips::Place(ExamDataFra, 2280, 240, 4695, 6615);
    // The name and time labels reach across to the frame's inner edge: the
    // first drawn widths cut off any name past twenty letters and "Time: 300 mins".
    ExamNamelbl = MakeLabel(ExamDataFra, "ExamNamelbl", tr("Exam:"));
    twips::Place(ExamNamelbl, 120, 240, 4455, 255);
    ExamFilelbl = Make<PathLabel>(ExamDataFra, QStringLiteral("ExamFilelbl"), tr("File:"));
    twips::Place(ExamFilelbl, 120, 600, 4455, 615);
    ExamDesFra = MakeFrame(ExamDataFra, "ExamDesFra", tr("Exam Description"));
    twips::Place(ExamDesFra, 120, 1200, 4455, 3375);
    AuthorLbl = MakeLabel(ExamDataFra, "AuthorLbl", tr("Author:"));
    twips::Place(AuthorLbl, 120, 4680, 4335, 255);
    VersionLbl = MakeLabel(ExamDataFra, "VersionLbl", tr("Version:"));
    twips::Place(VersionLbl, 120, 5040, 3855, 255);
    NumQuesLbl = MakeLabel(ExamDataFra, "NumQuesLbl", tr("Number of Questions:"));
    twips::Place(NumQuesLbl, 120, 5400, 3015, 255);
    Passlbl = MakeLabel(ExamDataFra, "Passlbl", tr("Pass:"));
    twips::Place(Passlbl, 3120, 5400, 1455, 255);
    QuestionsPerlbl = MakeLabel(ExamDataFra, "QuestionsPerlbl", tr("Questions On Exam:"));
    twips::Place(QuestionsPerlbl, 120, 5760, 2895, 255);
    TimeLimitlbl = MakeLabel(ExamDataFra, "TimeLimitlbl", tr("Time:"));
    twips::Place(TimeLimitlbl, 3120, 5760, 1455, 255);
    HistoryCmd =
        MakeButton(ExamDataFra, "HistoryCmd", tr("&History"), tr("View previous exam results"));
    twips::Place(HistoryCmd, 120, 6120, 1455, 375);

    // The description box sits on the window itself, over its frame.
    Examdeslbl = Make<QPlainTextEdit>(client, QStringLiteral("Examdeslbl"));
    Examdeslbl->setFont(twips::Arial());
    Examdeslbl->setReadOnly(true);
    Examdeslbl->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Examdeslbl->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Examdeslbl->setAccessibleName(ExamDesFra->title());
    twips::Place(Examdeslbl, 2520, 1680, 4215, 3015);
    Examdeslbl->raise();
    // The summary shows stored texts as they are, never as markup.
    for (QLabel* l : {NumQuestionsLBL, EditTimelbl, ExamNamelbl, static_cast<QLabel*>(ExamFilelbl),
                      AuthorLbl, VersionLbl, NumQuesLbl, Passlbl, QuestionsPerlbl, TimeLimitlbl}) {
        l->setTextFormat(Qt::PlainText);
    }

    connect(LoadCmd, &QPushButton::clicked, this, &MainWindow::LoadCmd_Click);
    connect(RunCmd, &QPushButton::clicked, this, &MainWindow::RunCmd_Click);
    connect(NewCmd, &QPushButton::clicked, this, &MainWindow::NewCmd_Click);
    connect(CreateCmd, &QPushButton::clicked, this, &MainWindow::CreateCmd_Click);
    connect(HistoryCmd, &QPushButton::clicked, this, &MainWindow::HistoryCmd_Click);
    connect(editresetcmd, &QPushButton::clicked, this, &MainWindow::editresetcmd_Click);
}

void MainWindow::Form_Load() {
    hide();
    // The splash shows this window when it goes.
    (new SplashWindow(this))->show();
}

std::optional<Exam>& MainWindow::LoadedExam() { return exam_; }

bool MainWindow::HasExam() const { return exam_ && !exam_->header().name.isEmpty(); }

void MainWindow::ShowExamSummary() {
    if (!exam_) return;
    const store::Summary s = store::MakeSummary(*exam_);
    AuthorLbl->setText(s.author);
    VersionLbl->setText(s.version);
    ExamNamelbl->setText(s.name);
    Examdeslbl->setPlainText(text::ToBoxText(s.description));
    Passlbl->setText(s.pass);
    QuestionsPerlbl->setText(s.questionsOnExam);
    TimeLimitlbl->setText(s.timeLimit);
    ExamFilelbl->setText(s.file);
    NumQuesLbl->setText(s.questionCount);
    SetOptionBoxText(EditNumQuestionsTXT, s.numQuestionsBox);
    SetOptionBoxText(EditTimetxt, s.timeBox);
}

bool MainWindow::LoadExam(const QString& path, const QString&) {
    if (path.trimmed().isEmpty()) {
        platform_.Message(this, tr("No file selected"), tr("No File"), Platform::Buttons::OK);
        return false;
    }
    // A refused file leaves the loaded exam as it was.
    Exam loaded;
    const store::Status s = store::Load(path, loaded);
    if (!s.ok()) {
        ShowFileFailure(s);
        return false;
    }
    UseExam(std::move(loaded));
    return true;
}

void MainWindow::UseExam(Exam exam) {
    // Windows that outlive a load (the hidden picture window) hold the
    // loaded exam by reference, so a new one takes the old one's place.
    if (exam_) {
        *exam_ = std::move(exam);
    } else {
        exam_.emplace(std::move(exam));
    }
    ShowExamSummary();
    EnableExamCommands();
}

void MainWindow::CreateNewExam(const QString& path) {
    KeepExamBeforeNew();

    // A new exam starts with one empty question; the loaded one stays until
    // the new one is written.
    newExam_ = std::make_unique<Exam>(Exam::New(path));
    ExamPropertiesWindow* properties =
        ExamPropertiesWindow::Open(*newExam_, platform_, *this, this, true);
    connect(properties, &QDialog::finished, this,
            [this](int result) { FinishNewExam(result == QDialog::Accepted); });
}

void MainWindow::KeepExamBeforeNew() {
    // Everything New changes before the properties are saved is kept aside, so
    // that New can stop without a trace.
    ExamBeforeNew before;
    for (QLabel* l :
         std::initializer_list<QLabel*>{AuthorLbl, VersionLbl, ExamNamelbl, Passlbl,
                                        QuestionsPerlbl, TimeLimitlbl, ExamFilelbl, NumQuesLbl}) {
        before.captions.emplace_back(l, l->text());
    }
    before.numQuestionsBox = EditNumQuestionsTXT->text();
    before.timeBox = EditTimetxt->text();
    before.description = Examdeslbl->toPlainText();
    beforeNew_ = std::move(before);
}

void MainWindow::FinishNewExam(bool saved) {
    if (!beforeNew_) return;
    const std::unique_ptr<Exam> created = std::move(newExam_);
    if (!saved || !created) {
        RestoreExamBeforeNew();
        return;
    }
    const store::Status s = store::SaveQuestions(*created);
    if (!s.ok()) {
        RestoreExamBeforeNew();
        ShowFileFailure(s);
        return;
    }
    beforeNew_.reset();
    UseExam(std::move(*created));
}

void MainWindow::RestoreExamBeforeNew() {
    ExamBeforeNew& b = *beforeNew_;
    for (const auto& [label, caption] : b.captions) label->setText(caption);
    SetOptionBoxText(EditNumQuestionsTXT, b.numQuestionsBox);
    SetOptionBoxText(EditTimetxt, b.timeBox);
    Examdeslbl->setPlainText(b.description);
    beforeNew_.reset();
}

void MainWindow::ShowFileFailure(const store::Status& status) {
    if (status.code == store::Status::Damaged) {
        platform_.Message(this, store::FileErrorMessage(status), tr("Bad File"),
                          Platform::Buttons::OK);
    } else {
        platform_.Message(this, store::FileErrorMessage(status), store::kFileErrorTitle,
                          Platform::Buttons::OK);
    }
}

void MainWindow::EnableExamCommands() {
    CreateCmd->setEnabled(true);
    RunCmd->setEnabled(true);
    EditOptionsFra->setVisible(true);
}

void MainWindow::LoadCmd_Click() {
    const auto choice = platform_.OpenFileDialog(this, kExamFileFilter);
    if (!choice) return;
    LoadExam(choice->path, choice->name);
}

namespace {

// The one local file a drag carries, or an empty path.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile()) return {};
    return urls[0].toLocalFile();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // While another window holds the program modal, Load cannot be used either.
    if (!DroppedFile(event->mimeData()).isEmpty() && !QApplication::activeModalWidget()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty() || QApplication::activeModalWidget()) return;
    event->acceptProposedAction();
    // Exactly what Load does once its dialog has given a file.
    LoadExam(path, QFileInfo(path).fileName());
}

void MainWindow::RunCmd_Click() {
    const auto refuse = [this](const QString& text, const QString& title, QWidget* focus) {
        platform_.Message(this, text, title, Platform::Buttons::OK);
        if (focus) focus->setFocus();
    };
    switch (CheckRunOptions(exam_ ? exam_->header().name : QString(), exam_ ? exam_->last() : 0,
                            EditNumQuestionsTXT->text(), EditTimetxt->text())) {
        case RunRefusal::NoExam:
            refuse(tr("No exam loaded"), tr("No Exam"), nullptr);
            return;
        case RunRefusal::BadNumber:
            refuse(tr("Invalid number of questions. Must be equal or lesser then the "
                      "number of questiosn on the exam"),
                   tr("Invalid number of questions"), EditNumQuestionsTXT);
            return;
        case RunRefusal::BadTime:
            refuse(tr("Invalid time limit. Time cannot be less then 1 minute or more "
                      "then 300 (6 hours)"),
                   tr("Invalid time limit"), EditTimetxt);
            return;
        case RunRefusal::NoQuestions:
            refuse(tr("This exam has no questions. Go to Edit to add questions."),
                   tr("No Questions"), nullptr);
            return;
        case RunRefusal::None:
            break;
    }
    OpenExamWindow();
}

void MainWindow::NewCmd_Click() {
    const auto choice = platform_.SaveFileDialog(this, kExamFileFilter);
    if (!choice) return;
    CreateNewExam(choice->path);
}

void MainWindow::CreateCmd_Click() {
    if (!HasExam()) {
        platform_.Message(this, tr("No exam loaded"), tr("No Exam"), Platform::Buttons::OK);
        return;
    }
    OpenEditor();
}

// Like Run and Edit on the menu, it is always enabled and answers "No exam
// loaded" until an exam is.
void MainWindow::PrintExammnu_Click() {
    if (!HasExam()) {
        platform_.Message(this, tr("No exam loaded"), tr("No Exam"), Platform::Buttons::OK);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printing::PreparePrinter(printer, exam_->header().name);
    if (!platform_.PrintDialog(this, printer)) return;
    if (!printing::PrintPaper(printing::ExamPaper(*exam_), printer)) {
        platform_.Message(this, printing::PrintFailureMessage(printer),
                          printing::PrintFailureTitle(printer), Platform::Buttons::OK);
    }
}

// The source is read before anything else is asked, so a file with nothing
// usable in it ends at the report.
void MainWindow::ImportQuestionsmnu_Click() {
    const auto source = platform_.OpenFileDialog(this, BankFileFilter());
    if (!source) return;
    // The file's extension and content decide first; the chosen filter names
    // the format of a file they say nothing about.
    interchange::BankImport read;
    {
        const BusyCursor busy;
        read = interchange::ReadBank(source->path, {.fallback = FilterFormat(source->filter)});
    }
    if (!read.status.ok()) {
        ShowFileFailure(read.status);
        return;
    }
    if (!read.format) {
        platform_.Message(this,
                          tr("The format of %1 is not known. Choose its format in the list of "
                             "file types.")
                              .arg(source->name),
                          tr("Import Questions"), Platform::Buttons::OK);
        return;
    }
    interchange::Imported& imported = read.imported;
    if (imported.records.empty()) {
        reportWindow = ReportWindow::Open(this);
        reportWindow->ShowImport(source->path, imported, false);
        return;
    }

    const auto target = platform_.SaveFileDialog(this, kExamFileFilter);
    if (!target) return;
    // The new exam replaces a file there whole, so the user is asked first.
    if (QFileInfo::exists(target->path) &&
        platform_.Message(this, tr("%1 exists already. Replace it?").arg(target->name),
                          tr("Import Questions"),
                          Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        return;
    }

    // The properties window reads and saves the header of a staged copy of the
    // new exam; the exam itself is written only once its properties are saved,
    // so a window closed without saving leaves nothing behind.
    auto pending = std::make_unique<PendingImport>();
    pending->source = source->path;
    pending->target = target->path;
    pending->targetName = target->name;
    pending->staging = std::make_unique<QTemporaryDir>();
    const QString staged = pending->staging->filePath(QStringLiteral("import.dat"));
    const HeaderTexts defaults =
        interchange::ImportDefaults(source->path, static_cast<qsizetype>(imported.records.size()));
    const store::Status s = [&]() -> store::Status {
        if (!pending->staging->isValid())
            return {store::Status::IoError, staged, pending->staging->errorString()};
        const BusyCursor busy;
        return interchange::WriteExam(staged, interchange::HeaderRecord(defaults),
                                      imported.records);
    }();
    if (!s.ok()) {
        ShowFileFailure(s);
        return;
    }
    pending->imported = std::move(imported);
    pendingImport_ = std::move(pending);

    KeepExamBeforeNew();
    pendingImport_->staged = Exam::New(staged);
    ExamPropertiesWindow* properties =
        ExamPropertiesWindow::Open(pendingImport_->staged, platform_, *this, this, true);
    connect(properties, &QDialog::finished, this,
            [this](int result) { FinishImport(result == QDialog::Accepted); });
}

void MainWindow::FinishImport(bool saved) {
    if (!pendingImport_) return;
    const std::unique_ptr<PendingImport> pending = std::move(pendingImport_);
    // The header as the properties window saved it.
    const ExamRecord header = pending->staged.headerRecord;
    if (beforeNew_) RestoreExamBeforeNew();
    if (!saved) return;

    interchange::Imported& imported = pending->imported;
    const store::Status s = [&]() {
        const BusyCursor busy;
        return interchange::WriteImportedExam(pending->target, header, imported);
    }();
    if (!s.ok()) {
        ShowFileFailure(s);
        return;
    }
    LoadExam(pending->target, pending->targetName);
    reportWindow = ReportWindow::Open(this);
    reportWindow->ShowImport(pending->source, imported, true);
}

void MainWindow::ExportQuestionsmnu_Click() {
    if (!HasExam()) {
        platform_.Message(this, tr("No exam loaded"), tr("No Exam"), Platform::Buttons::OK);
        return;
    }
    const auto target = platform_.SaveFileDialog(this, BankFileFilter());
    if (!target) return;
    // The chosen filter decides, so a .txt file can be written as Aiken; with
    // all files the extension does.
    std::optional<interchange::Format> format = FilterFormat(target->filter);
    if (!format) format = interchange::TargetFormat(target->path);
    if (!format) {
        platform_.Message(this,
                          tr("The format of %1 is not known. Choose a format in the list of "
                             "file types.")
                              .arg(target->name),
                          tr("Export Questions"), Platform::Buttons::OK);
        return;
    }
    if (QFileInfo::exists(target->path) &&
        platform_.Message(this, tr("%1 exists already. Replace it?").arg(target->name),
                          tr("Export Questions"),
                          Platform::Buttons::YesNo) != Platform::Answer::Yes) {
        return;
    }

    interchange::BankExport result;
    {
        const BusyCursor busy;
        result = interchange::ExportQuestions(*exam_, *format, target->path);
    }
    if (!result.status.ok()) {
        ShowFileFailure(result.status);
        return;
    }
    reportWindow = ReportWindow::Open(this);
    reportWindow->ShowExport(target->path, result.exported, result.written);
}

void MainWindow::HistoryCmd_Click() {
    if (!HasExam()) {
        platform_.Message(this, tr("No Exam is loaded to view it's history"), tr("No Exam Loaded"),
                          Platform::Buttons::OK);
        return;
    }
    OpenHistoryWindow();
}

void MainWindow::editresetcmd_Click() { ShowExamSummary(); }

void MainWindow::showAnswersmnu_Click() {
    showAnswersmnu->setChecked(!showAnswersmnu->isChecked());
}

void MainWindow::shownummnu_Click() { shownummnu->setChecked(!shownummnu->isChecked()); }

void MainWindow::offclockmnu_Click() { offclockmnu->setChecked(!offclockmnu->isChecked()); }

void MainWindow::manualmnu_Click() { HyperJump(ManualFile(platform_.ProgramFolder())); }

void MainWindow::HyperJump(const QString& target) { platform_.ShellOpen(target); }

void MainWindow::aboutmnu_Click() { (new AboutWindow(platform_, this))->show(); }

QString MainWindow::questionsText() const { return EditNumQuestionsTXT->text(); }

QString MainWindow::timeText() const { return EditTimetxt->text(); }

bool MainWindow::mayShowAnswers() const { return showAnswersmnu->isChecked(); }

bool MainWindow::isClockOff() const { return offclockmnu->isChecked(); }

bool MainWindow::showsNumbers() const { return shownummnu->isChecked(); }

PictureAttachWindow& MainWindow::PictureWindow() {
    if (!pictureWindow) pictureWindow = new PictureAttachWindow(*exam_, platform_, this);
    return *pictureWindow;
}

void MainWindow::Keep(QuestionEditor& editor) {
    editorWindow = &editor;
    connect(&editor, &QuestionEditor::summaryChanged, this, &MainWindow::ShowExamSummary);
}

void MainWindow::Keep(ExamPropertiesWindow& properties) {
    headerWindow = &properties;
    connect(&properties, &ExamPropertiesWindow::summaryChanged, this, &MainWindow::ShowExamSummary);
}

void MainWindow::Exitnm_Click() {
    if (pictureWindow) pictureWindow->close();
    if (editorWindow) editorWindow->close();
    if (headerWindow) headerWindow->close();
    close();
}

// The exam window, the history viewer and the question editor open from here.
void MainWindow::OpenExamWindow(std::optional<run::Retake> retake) {
    auto* exam = new ExamWindow(*exam_, platform_, *this, this);
    if (retake) exam->setRetake(std::move(*retake));
    connect(exam, &ExamWindow::retakeRequested, this, [this](const run::Retake& next) {
        if (!next.pool.empty()) OpenExamWindow(next);
    });
    exam->load();
    exam->setWindowModality(Qt::ApplicationModal);
    exam->show();
}

void MainWindow::OpenHistoryWindow() {
    auto* history = new HistoryWindow(*exam_, platform_, this);
    history->setWindowModality(Qt::ApplicationModal);
    history->show();
}
void MainWindow::OpenEditor() {
    auto* editor = new QuestionEditor(*exam_, platform_, *this, this);
    editor->setWindowModality(Qt::ApplicationModal);
    editor->show();
}
