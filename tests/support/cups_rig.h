#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace test_support {

// Points this process's printing (Qt's CUPS support) at a scheduler socket of its
// own, in a folder of its own, with nothing from the machine's CUPS client
// settings or the environment choosing a printer; returns the socket. CUPS reads
// where its scheduler is once per thread, so this comes before anything opens a
// printer, and every CupsRig of the process listens on this one socket, one at a
// time. Calling it again changes nothing.
QString usePrivatePrintSystem();

// A private CUPS scheduler for one test (tests/e2e/cups_lib.sh), on the socket of
// usePrivatePrintSystem(), with cups-pdf printers that write every job as a PDF
// file into the rig's folder. Stops when destroyed. Anything that goes wrong
// throws std::runtime_error with what the rig reported.
class CupsRig {
public:
    CupsRig();
    ~CupsRig();
    CupsRig(const CupsRig&) = delete;
    CupsRig& operator=(const CupsRig&) = delete;

    void addPdfPrinter(const QString& name, bool asDefault);
    // The printer refuses every new job from now on.
    void rejectJobs(const QString& printer);
    // Waits until count jobs have completed; the paths of their PDF files, in
    // job order.
    QStringList waitForPdfs(int count, int seconds = 60);
    struct Job {
        QString printer;
        QString name;
        bool operator==(const Job&) const = default;
    };
    // The jobs printed so far, in order.
    std::vector<Job> jobs() const;

private:
    QString run(const QString& command, const QStringList& arguments, int seconds = 60) const;

    QTemporaryDir m_folder;
    bool m_started = false;
};

} // namespace test_support
