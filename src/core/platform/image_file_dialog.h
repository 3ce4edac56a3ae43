#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QQuickWindow;

// The system's file-open dialog for one picture (desktop builds).
class ImageFileDialog
{
public:
    virtual ~ImageFileDialog() = default;

    // The chosen file's local path; none when the user cancels.
    virtual QCoro::Task<std::optional<QString>> chooseImageFile() = 0;
};

// The Qt Quick file dialog (native where the platform has one), over the application window,
// opening in the user's Pictures folder (the home folder when there is none). Its texts are
// the toolkit's, French once installToolkitTranslations() has run.
class QuickImageFileDialog : public ImageFileDialog
{
public:
    using WindowProvider = std::function<QQuickWindow *()>;

    // By default the dialog opens over the focused, else the first, Qt Quick window.
    explicit QuickImageFileDialog(WindowProvider window = applicationWindow);

    QCoro::Task<std::optional<QString>> chooseImageFile() override;

    static QQuickWindow *applicationWindow();
    // The folder the dialog opens in.
    static QString picturesFolder();

private:
    WindowProvider m_window;
};
