// The widget gallery: named states of the widget set at scale 1, one page per widget, for
// looking at them or saving them as pictures ("WidgetGallery --save DIR").
#include "GalleryPage.h"

#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UISettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextStream>
#include <memory>

// The platform plugins (X, D-Bus, offscreen) keep allocations to the end of the process; a
// viewer has no leaks of its own worth reporting over them. The GUI tests check the widgets.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("WidgetGallery"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the widget set's states, a page per widget."));
    parser.addHelpOption();
    QCommandLineOption save(QStringLiteral("save"), QStringLiteral("Saves the pages as PNG files in <folder> and exits."),
                            QStringLiteral("folder"));
    QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Lists the pages and exits."));
    parser.addOption(save);
    parser.addOption(list);
    parser.addPositionalArgument(QStringLiteral("pages"), QStringLiteral("The pages to save or show (all by default)."));
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    SetScreenScalingFactor(1.0);
    gUISettings = new cUISettings();

    QList<sGalleryPageMaker> pages;
    const QStringList wanted = parser.positionalArguments();
    for (const sGalleryPageMaker& maker : GalleryPages())
    {
        if (wanted.isEmpty() || wanted.contains(maker.mName))
            pages.append(maker);
    }
    int status = 0;
    if (parser.isSet(list))
    {
        for (const sGalleryPageMaker& maker : GalleryPages())
            out << maker.mName << '\n';
    }
    else if (pages.isEmpty())
    {
        err << "No such page: " << wanted.join(QStringLiteral(", ")) << '\n';
        status = 2;
    }
    else if (parser.isSet(save))
    {
        const QDir folder(parser.value(save));
        if (!folder.mkpath(QStringLiteral(".")))
        {
            err << "Cannot make the folder " << folder.path() << '\n';
            status = 1;
        }
        for (int i = 0; status == 0 && i < pages.size(); ++i)
        {
            std::unique_ptr<cGalleryPage> page(pages.at(i).mMake());
            page->show();
            QApplication::processEvents();
            const QString file = folder.filePath(pages.at(i).mName + QStringLiteral(".png"));
            if (!page->grab().save(file, "PNG"))
            {
                err << "Cannot write " << file << '\n';
                status = 1;
            }
            else
            {
                out << file << '\n';
            }
        }
    }
    else
    {
        QTabWidget window;
        window.setWindowTitle(QStringLiteral("Widget gallery"));
        for (const sGalleryPageMaker& maker : pages)
        {
            QScrollArea* scroll = new QScrollArea(&window);
            scroll->setWidget(maker.mMake());
            window.addTab(scroll, maker.mName);
        }
        window.resize(1200, 800);
        window.show();
        status = app.exec();
    }
    delete gUISettings;
    gUISettings = nullptr;
    return status;
}
