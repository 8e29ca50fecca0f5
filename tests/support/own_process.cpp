/*
 * Starts the running test binary again as a child and turns the outcome into a test result.
 * RunInOwnProcess asks InOwnProcess first, and when other cases share the process it hands a
 * filter for the current case to RunThisBinary. That call marks the child's environment, so the
 * same case, reached again in the child, runs its body instead of starting another process.
 */
#include "support/own_process.hpp"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

// Set in the environment of every child this binary starts for a case or session of its own.
constexpr const char* kOwnProcessVariable = "QUORVANE_TEST_OWN_PROCESS";

} // namespace

bool InOwnProcess()
{
    // An empty variable counts as not set.
    if (const char* own = std::getenv(kOwnProcessVariable); own != nullptr && *own != '\0') return true;
    return testing::UnitTest::GetInstance()->test_to_run_count() == 1;
}

ChildRun RunThisBinary(const std::vector<std::string>& Arguments,
                       const std::vector<std::pair<std::string, std::string>>& Environment, int Milliseconds)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kOwnProcessVariable), QStringLiteral("1"));
    // Inserted after the marker, so a caller's variable of the same name wins.
    for (const auto& [name, value] : Environment)
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments;
    for (const std::string& a : Arguments)
        arguments << QString::fromStdString(a);
    process.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                  arguments);
    ChildRun run;
    run.Finished = process.waitForFinished(Milliseconds);
    // On a timeout the child is killed and waited for, so the output read below includes what it
    // wrote before.
    if (!run.Finished) {
        process.kill();
        process.waitForFinished();
    }
    // A crash fails the run too, whatever exit code is reported.
    run.Passed = run.Finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    run.Output = process.readAll().toStdString();
    return run;
}

bool RunInOwnProcess()
{
    if (InOwnProcess()) return false;
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // The filter names the case alone, so the child's main gives it a program folder of its own.
    const ChildRun run = RunThisBinary({"--gtest_filter=" + name}, {});
    if (!run.Finished)
        ADD_FAILURE() << name << " hangs in its own process:\n" << run.Output;
    else if (!run.Passed)
        ADD_FAILURE() << name << " fails in its own process:\n" << run.Output;
    // True even after a failure, which is already recorded, so the caller must not run the case
    // here.
    return true;
}

} // namespace testsupport
