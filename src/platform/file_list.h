#pragma once

#include <QListWidget>

namespace platform {

// A file list: every file of one folder, hidden ones too, sorted by name. At most
// one file is selected. clicked() is raised when the user clicks in the list and
// when the keys move the selection to another file, as a click on it would.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString path() const { return m_path; }
    // Lists the folder, with no file selected; false, with the list as it was, when
    // the folder cannot be read.
    bool setPath(const QString& folder);
    // Lists the same folder again.
    bool refresh();

    // The selected file's name, or empty when none is selected.
    QString fileName() const;
    // The selected file's path, or empty when none is selected.
    QString filePath() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_path;
};

} // namespace platform
