#include "postgresserver.h"
#include "records/runsaver.h"
#include "runfactory.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>

#include <algorithm>
#include <csignal>

using namespace panelhost;
using namespace std::chrono_literals;

/// Runs on a real PostgreSQL server: sending, reading, rights and passwords.
class PostgresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void aServerHasTheRunsOfTheFile();
    void runsWaitWhileTheServerIsDown();
    void aConnectionIsKeptForTheNextRun();
    void aRunThatIsSentAgainIsThereOnce();
    void aLockedServerHoldsUpNothing();
    void aServerThatHoldsACallIsLeft();
    void aServerThatRefusesIsReportedOnce();
    void aFullServerCostsOnlyTime();
    void pausesGrowUntilTheServerAnswers();
    void aPauseHasALimit();
    void aStationCanNotChangeOrDelete_data();
    void aStationCanNotChangeOrDelete();
    void versionsOfTheServer_data();
    void versionsOfTheServer();
    void passwords();
    void addresses_data();
    void addresses();
    void passwordFiles();
    void theCommands();
    void theScriptOfTheSchema();

private:
    struct Result
    {
        int status = -1;
        QString out;
        QString err;
    };
    static Result panelhost(const QStringList &arguments, const QStringList &variables = {});
    RecordsLocation place() const { return {file(), false, s_server->parsedAddress()}; }
    QString file() const { return m_directory->filePath(QStringLiteral("runs.sqlite")); }
    RunSaver::Listener listener()
    {
        return [this](const QString &sentence) {
            const std::lock_guard lock(m_mutex);
            m_sentences << sentence;
        };
    }
    QStringList sentences()
    {
        const std::lock_guard lock(m_mutex);
        return m_sentences;
    }

    static inline std::unique_ptr<PostgresServer> s_server;
    std::unique_ptr<QTemporaryDir> m_directory;
    std::mutex m_mutex;
    QStringList m_sentences;
};

namespace {

constexpr RunForwarder::Pace Quick{20ms, 200ms, 5000ms};
constexpr auto Enough = 30s;

QString q(const char *text)
{
    return QString::fromUtf8(text);
}

QVector<Run> someRuns(int count)
{
    RunFactory factory(count);
    QVector<Run> runs;
    for (int index = 0; index < count; ++index)
        runs << factory.run(index);
    return runs;
}

QStringList ids(const QVector<Run> &runs)
{
    QStringList list;
    for (const Run &run : runs)
        list << idText(run.id);
    return list;
}

QStringList contentOf(RecordStore &store)
{
    QStringList lines;
    QString error;
    const bool isRead = store.read(
        {}, [&lines](const Run &run) { lines << QString::fromUtf8(QJsonDocument(run.toJson()).toJson()); }, &error);
    return isRead ? lines : QStringList{error};
}

const char allIds[] = "SELECT id FROM run ORDER BY ctid"; // in the order in which they came

}

void PostgresTest::initTestCase()
{
    if (!PostgresServer::isInstalled())
        QSKIP("The packages postgresql and libqt5sql5-psql are not installed.");
    s_server = std::make_unique<PostgresServer>();
    QVERIFY2(s_server->create(), qPrintable(s_server->errorString()));
}

void PostgresTest::init()
{
    if (!s_server)
        QSKIP("There is no server.");
    m_directory = std::make_unique<QTemporaryDir>();
    m_sentences.clear();
    const QString counts = storeCountTables().join(q(", "));
    QVERIFY2(s_server->execute(q("TRUNCATE run, phase, failure, keypress, port, journal, %1").arg(counts)),
             qPrintable(s_server->errorString()));
}

void PostgresTest::cleanup()
{
    if (QTest::currentTestFunction() == QByteArray("theScriptOfTheSchema"))
        s_server.reset();
}

PostgresTest::Result PostgresTest::panelhost(const QStringList &arguments, const QStringList &variables)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(q("PANELHOST_RECORDS"));
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start(q(PANELHOST), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void PostgresTest::aServerHasTheRunsOfTheFile()
{
    QVector<Run> runs = someRuns(120);
    runs[3].session.unit = q("Gerät 7; DROP TABLE run");
    runs[4].wrongKeys = {1, 2, 99};
    runs[5].failures.append({7, {q("net1"), q("usb2")}});
    std::vector<int> counts;
    std::mutex mutex;
    RunSaver saver(
        place(), listener(),
        [&](int count) {
            const std::lock_guard lock(mutex);
            counts.push_back(count);
        },
        Quick);
    const QByteArray journal = QByteArray("{\"a\":\"\303\244\\\\'\"}\n").repeated(1000);
    for (const Run &run : qAsConst(runs))
        saver.save(run, journal);
    QCOMPARE(saver.finish(), 0);
    QVERIFY(saver.sendPending(Enough));
    QCOMPARE(saver.pending(), 0);
    QCOMPARE(sentences(), QStringList());
    {
        const std::lock_guard lock(mutex);
        QVERIFY(!counts.empty());
        QCOMPARE(counts.back(), 0);
        QVERIFY(*std::max_element(counts.begin(), counts.end()) > 0);
    }
    QString error;
    const auto local = RecordStore::openExisting(file(), &error);
    const auto server = RecordStore::openServer(s_server->parsedAddress(), &error);
    QVERIFY2(local && server, qPrintable(error));
    QCOMPARE(contentOf(*server), contentOf(*local));
    QCOMPARE(contentOf(*server).size(), runs.size());
    QCOMPARE(server->journal(runs.at(3).id, &error), journal);
    QCOMPARE(server->run(runs.at(4).id, &error)->wrongKeys, runs.at(4).wrongKeys);
    QCOMPARE(server->count({runs.at(3).session.unit, {}, {}}, &error), 1);
    QCOMPARE(s_server->values(q(allIds)), ids(runs));
}

// The next session sends what the last one could not, in order.
void PostgresTest::runsWaitWhileTheServerIsDown()
{
    QVERIFY(s_server->crash());
    const QVector<Run> runs = someRuns(130);
    {
        RunSaver saver(place(), listener(), {}, Quick);
        for (const Run &run : runs)
            saver.save(run, "x");
        QCOMPARE(saver.finish(), 0);
        QCOMPARE(saver.saved(), runs.size());
        QVERIFY(!saver.sendPending(Enough));
        QCOMPARE(saver.pending(), runs.size());
    }
    QVERIFY2(s_server->start(), qPrintable(s_server->errorString()));
    QCOMPARE(s_server->values(q("SELECT count(*) FROM run")), QStringList{q("0")});
    QCOMPARE(sentences().size(), 1);
    QVERIFY2(sentences().first().startsWith(q("Runs can't be sent and wait in %1: postgresql://station@").arg(file())),
             qPrintable(sentences().first()));
    RunSaver saver(place(), listener(), {}, Quick);
    QTRY_COMPARE_WITH_TIMEOUT(s_server->values(q(allIds)), ids(runs), 30000);
    QTRY_COMPARE(saver.pending(), 0);
}

void PostgresTest::aConnectionIsKeptForTheNextRun()
{
    const QVector<Run> runs = someRuns(5);
    const auto connections = [] {
        return s_server->values(q("SELECT pid FROM pg_stat_activity WHERE usename = 'station'"));
    };
    QTRY_COMPARE_WITH_TIMEOUT(connections(), QStringList(), 30000);
    {
        RunSaver saver(place(), listener(), {}, {20ms, 200ms, 5000ms, 60000ms});
        const auto send = [&saver](const Run &run) {
            saver.save(run, "x");
            return saver.finish() == 0 && saver.sendPending(Enough);
        };
        QVERIFY(send(runs.at(0)));
        const QStringList first = connections();
        QCOMPARE(first.size(), 1);
        QVERIFY(send(runs.at(1)));
        QCOMPARE(connections(), first);
        // A server that was restarted between two runs is no problem.
        QVERIFY(s_server->crash());
        QVERIFY2(s_server->start(), qPrintable(s_server->errorString()));
        QVERIFY(send(runs.at(2)));
        QVERIFY(connections() != first);
        // Nor is one whose tables have another version, but it gets no runs.
        QVERIFY(s_server->execute(q("UPDATE schema_version SET version = version + 1")));
        QVERIFY(!send(runs.at(3)));
        QCOMPARE(s_server->values(q(allIds)), ids(runs.mid(0, 3)));
        QCOMPARE(sentences().size(), 1);
        QVERIFY2(sentences().first().contains(q(" is of version ")), qPrintable(sentences().first()));
        QVERIFY(s_server->execute(q("UPDATE schema_version SET version = version - 1")));
    }
    RunSaver saver(place(), listener(), {}, {20ms, 200ms, 5000ms, 20ms});
    saver.save(runs.at(4), "x");
    QTRY_COMPARE_WITH_TIMEOUT(s_server->values(q(allIds)), ids(runs), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(connections(), QStringList(), 30000);
}

// As if the process had been killed between the server's commit and the file's.
void PostgresTest::aRunThatIsSentAgainIsThereOnce()
{
    const QVector<Run> runs = someRuns(5);
    QString error;
    {
        RunSaver saver(place(), listener(), {}, Quick);
        for (const Run &run : runs)
            saver.save(run, "x");
        QCOMPARE(saver.finish(), 0);
        QVERIFY(saver.sendPending(Enough));
    }
    const QStringList phases = s_server->values(q("SELECT count(*) FROM phase"));
    {
        const auto store = RecordStore::openExisting(file(), &error);
        QVERIFY(store->connection().executeOnce(q("INSERT INTO pending (run) SELECT id FROM run")));
    }
    RunSaver saver(place(), listener(), {}, Quick);
    saver.save(runs.first(), "y");
    QCOMPARE(saver.finish(), 0);
    QVERIFY(saver.sendPending(Enough));
    QCOMPARE(saver.pending(), 0);
    QCOMPARE(s_server->values(q(allIds)), ids(runs));
    QCOMPARE(s_server->values(q("SELECT count(*) FROM phase")), phases);
    QCOMPARE(s_server->values(q("SELECT count(*) FROM journal")), QStringList{q("5")});
}

void PostgresTest::aLockedServerHoldsUpNothing()
{
    QString error;
    const auto owner = StoreConnection::openServer(s_server->parsedAddress(q("owner")), &error);
    QVERIFY(owner->begin() && owner->executeOnce(q("LOCK TABLE run IN ACCESS EXCLUSIVE MODE")));
    const QVector<Run> runs = someRuns(10);
    RunSaver saver(place(), listener(), {}, {20ms, 100ms, 100ms});
    for (const Run &run : runs)
        saver.save(run, "x");
    QCOMPARE(saver.finish(), 0);
    QCOMPARE(saver.saved(), runs.size());
    QVERIFY(!saver.sendPending(Enough));
    QCOMPARE(saver.pending(), runs.size());
    QVERIFY2(sentences().value(0).contains(q("statement timeout")), qPrintable(sentences().value(0)));
    QVERIFY(owner->commit());
    QTRY_COMPARE_WITH_TIMEOUT(saver.pending(), 0, 30000);
    QCOMPARE(s_server->values(q(allIds)), ids(runs));
}

// The end of the session doesn't wait for a call that the server doesn't answer.
void PostgresTest::aServerThatHoldsACallIsLeft()
{
    QString error;
    const auto owner = StoreConnection::openServer(s_server->parsedAddress(q("owner")), &error);
    QVERIFY(owner->begin() && owner->executeOnce(q("LOCK TABLE run IN ACCESS EXCLUSIVE MODE")));
    QElapsedTimer timer;
    {
        RunSaver saver(place(), listener(), {}, {20ms, 100ms, 1h});
        saver.save(someRuns(1).first(), "x");
        QCOMPARE(saver.finish(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(
            s_server->values(q("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'")),
            QStringList{q("1")}, 30000);
        QVERIFY(!saver.sendPending(10ms));
        timer.start();
    }
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
    owner->rollback();
    const auto store = RecordStore::openExisting(file(), &error);
    QCOMPARE(store->pendingCount(&error), 1);
}

void PostgresTest::aServerThatRefusesIsReportedOnce()
{
    QVERIFY(s_server->execute(q("REVOKE INSERT ON journal FROM station")));
    const QVector<Run> runs = someRuns(3);
    QStringList savingProblems;
    RunSaver saver(
        place(), [&savingProblems](const QString &sentence) { savingProblems << sentence; }, {}, Quick, listener());
    for (const Run &run : runs)
        saver.save(run, "x");
    QCOMPARE(saver.finish(), 0);
    for (int attempt = 0; attempt < 4; ++attempt)
        QVERIFY(!saver.sendPending(Enough));
    QCOMPARE(savingProblems, QStringList());
    QCOMPARE(sentences().size(), 1);
    QVERIFY2(sentences().first().contains(q("permission denied for table journal")), qPrintable(sentences().first()));
    QCOMPARE(s_server->values(q("SELECT count(*) FROM run")), QStringList{q("0")});
    QVERIFY(s_server->execute(q("GRANT INSERT ON journal TO station")));
    QTRY_COMPARE_WITH_TIMEOUT(saver.pending(), 0, 30000);
    QCOMPARE(s_server->values(q(allIds)), ids(runs));
}

// The journals are in a small file system.
void PostgresTest::aFullServerCostsOnlyTime()
{
    const QTemporaryDir disk;
    const auto mount = [&disk](const char *options) {
        return QProcess::execute(q("mount"), {q("-t"), q("tmpfs"), q("-o"), q(options), q("tmpfs"), disk.path()}) == 0;
    };
    if (!mount("size=2m,uid=65534,gid=65534,mode=700"))
        QSKIP("A small file system can't be mounted.");
    const auto unmount = qScopeGuard([&disk] {
        s_server->execute(q("ALTER TABLE journal SET TABLESPACE pg_default"));
        s_server->execute(q("DROP TABLESPACE small"));
        QProcess::execute(q("umount"), {q("--lazy"), disk.path()});
    });
    QVERIFY2(s_server->execute(q("CREATE TABLESPACE small LOCATION '%1'").arg(disk.path())),
             qPrintable(s_server->errorString()));
    QVERIFY2(s_server->execute(q("ALTER TABLE journal SET TABLESPACE small")), qPrintable(s_server->errorString()));

    QByteArray journal(200000, '\0'); // can't be compressed
    QRandomGenerator random(1);
    std::generate(journal.begin(), journal.end(), [&random] { return static_cast<char>(random.generate()); });
    const QVector<Run> runs = someRuns(30);
    RunSaver saver(place(), listener(), {}, Quick);
    for (const Run &run : runs)
        saver.save(run, journal);
    QCOMPARE(saver.finish(), 0);
    QCOMPARE(saver.saved(), runs.size());
    QTRY_VERIFY_WITH_TIMEOUT(!sentences().isEmpty(), 30000);
    QVERIFY2(sentences().first().contains(q("could not extend file")), qPrintable(sentences().first()));
    QVERIFY(!saver.sendPending(Enough));
    QVERIFY(saver.pending() > 0);
    QVERIFY(mount("remount,size=50m"));
    QTRY_COMPARE_WITH_TIMEOUT(saver.pending(), 0, 30000);
    QCOMPARE(s_server->values(q(allIds)), ids(runs));
}

// A pause is at least three quarters of its nominal length, and the nominal length doubles.
void PostgresTest::pausesGrowUntilTheServerAnswers()
{
    constexpr int Attempts = 7;
    constexpr double FirstPause = 0.02;
    constexpr double Rounding = 0.001; // of the times in the log
    const QByteArray refusal = "permission denied for table journal";
    const QVector<Run> runs = someRuns(2);
    const auto grant = qScopeGuard([] { s_server->execute(q("GRANT INSERT ON journal TO station")); });
    RunSaver saver(place(), listener(), {}, {20ms, 1h, 5000ms});
    // The second run begins with the first pause again; the pauses would otherwise add up to minutes.
    for (const Run &run : runs) {
        QVERIFY(s_server->execute(q("REVOKE INSERT ON journal FROM station")));
        const size_t first = s_server->errorTimes(refusal).size();
        saver.save(run, "x");
        QTRY_VERIFY_WITH_TIMEOUT(s_server->errorTimes(refusal).size() >= first + Attempts, 30000);
        const std::vector<double> times = s_server->errorTimes(refusal);
        for (int attempt = 1; attempt < Attempts; ++attempt) {
            const double pause = times.at(first + attempt) - times.at(first + attempt - 1);
            const double shortest = FirstPause * (1 << (attempt - 1)) * 3 / 4 - Rounding;
            QVERIFY2(pause >= shortest, qPrintable(q("%1: %2 s").arg(attempt).arg(pause)));
        }
        QVERIFY(s_server->execute(q("GRANT INSERT ON journal TO station")));
        QTRY_VERIFY_WITH_TIMEOUT(saver.sendPending(1s), 30000);
    }
    QCOMPARE(s_server->values(q(allIds)), ids(runs));
}

// Without a limit, these attempts would take more than a minute.
void PostgresTest::aPauseHasALimit()
{
    constexpr int Attempts = 14;
    const QByteArray refusal = "permission denied for table journal";
    QVERIFY(s_server->execute(q("REVOKE INSERT ON journal FROM station")));
    const auto grant = qScopeGuard([] { s_server->execute(q("GRANT INSERT ON journal TO station")); });
    const size_t first = s_server->errorTimes(refusal).size();
    RunSaver saver(place(), listener(), {}, {10ms, 40ms, 5000ms});
    saver.save(someRuns(1).first(), "x");
    QTRY_VERIFY_WITH_TIMEOUT(s_server->errorTimes(refusal).size() >= first + Attempts, 30000);
}

void PostgresTest::aStationCanNotChangeOrDelete_data()
{
    QTest::addColumn<QString>("statement");
    for (const char *statement : {"DELETE FROM run",
                                  "UPDATE run SET outcome = 'passed'",
                                  "TRUNCATE run CASCADE",
                                  "DROP TABLE run CASCADE",
                                  "DELETE FROM phase",
                                  "UPDATE phase SET outcome = 'passed'",
                                  "DELETE FROM journal",
                                  "UPDATE journal SET lines = ''",
                                  "DELETE FROM failure",
                                  "DELETE FROM keypress",
                                  "DELETE FROM port",
                                  "UPDATE schema_version SET version = 9",
                                  "INSERT INTO schema_version VALUES (9)",
                                  "DELETE FROM numbered_run",
                                  "ALTER TABLE run ADD COLUMN x TEXT",
                                  "DROP TRIGGER count_run ON journal",
                                  "ALTER TABLE journal DISABLE TRIGGER count_run",
                                  "DROP FUNCTION count_run()",
                                  "CREATE OR REPLACE FUNCTION count_run() RETURNS trigger LANGUAGE plpgsql AS "
                                  "$$BEGIN RETURN NULL; END$$",
                                  "CREATE TRIGGER mine AFTER INSERT ON run EXECUTE FUNCTION count_run()",
                                  "CREATE TABLE mine (x TEXT)"})
        QTest::newRow(statement) << q(statement);
    for (const QString &table : storeCountTables()) {
        for (const char *statement :
             {"DELETE FROM %1", "UPDATE %1 SET kind = kind", "TRUNCATE %1", "INSERT INTO %1 SELECT * FROM %1 LIMIT 0"})
            QTest::newRow(qPrintable(q(statement).arg(table))) << q(statement).arg(table);
    }
}

void PostgresTest::aStationCanNotChangeOrDelete()
{
    QFETCH(QString, statement);
    QString error;
    const auto store = RecordStore::openServer(s_server->parsedAddress(), &error);
    QVERIFY2(store, qPrintable(error));
    QVERIFY2(store->save(someRuns(1).first(), "x", &error), qPrintable(error));
    const QStringList before = contentOf(*store);
    QCOMPARE(before.size(), 1);
    QVERIFY(!store->connection().executeOnce(statement));
    error = store->connection().errorText();
    QVERIFY2(error.contains(q("permission denied")) || error.contains(q("must be owner")), qPrintable(error));
    QCOMPARE(contentOf(*store), before);
}

void PostgresTest::versionsOfTheServer_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("newer") << q("UPDATE schema_version SET version = 6")
                           << q(" is of version 6; this panelhost knows versions up to 5.");
    QTest::newRow("older") << q("UPDATE schema_version SET version = 2")
                           << q(" is of version 2; its owner upgrades it with \"panelhost schema --from 2\".");
    QTest::newRow("no tables") << q("ALTER TABLE schema_version RENAME TO other")
                               << q(": relation \"schema_version\" does not exist LINE 1:");
}

void PostgresTest::versionsOfTheServer()
{
    QFETCH(QString, change);
    QFETCH(QString, sentence);
    QVERIFY(s_server->execute(change));
    QString error;
    const auto store = RecordStore::openServer(s_server->parsedAddress(), &error);
    if (QByteArray(QTest::currentDataTag()) == "no tables")
        QVERIFY(s_server->execute(q("ALTER TABLE other RENAME TO schema_version")));
    QVERIFY(s_server->execute(q("UPDATE schema_version SET version = %1").arg(RecordStore::SchemaVersion)));
    QVERIFY(!store);
    QVERIFY2(error.contains(sentence), qPrintable(error));
}

void PostgresTest::passwords()
{
    QVERIFY(s_server->execute(q("DROP ROLE IF EXISTS secretive; CREATE ROLE secretive LOGIN PASSWORD 'Pa$$ ''w\\rd';"
                                "GRANT station TO secretive")));
    QVERIFY2(s_server->addAccessRule("local all secretive scram-sha-256"), qPrintable(s_server->errorString()));
    const QString address = s_server->address(q("secretive"));
    const QStringList command{q("runs"), q("--records"), address};
    const QString password = q("Pa$$ 'w\\rd");
    const QString name = m_directory->filePath(q("password"));
    const auto writeFile = [&name](const QString &content) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.toUtf8());
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    };
    const QStringList withFile = command + QStringList{q("--records-password-file"), name};
    const QStringList nowhere{q("PGPASSFILE=/nonexistent"), q("HOME=/nonexistent")};
    QCOMPARE(panelhost(command, nowhere).status, 2);
    QCOMPARE(panelhost(command, nowhere + QStringList{q("PGPASSWORD=") + password}).out, q("No runs.\n"));
    writeFile(password + q("\nsecond line\n"));
    QCOMPARE(panelhost(withFile, nowhere).out, q("No runs.\n"));
    writeFile(q("*:*:*:*:Pa$$ 'w\\\\rd\n"));
    QCOMPARE(panelhost(command, {q("PGPASSFILE=") + name}).out, q("No runs.\n"));
    writeFile(q("Wr0ng"));
    const Result wrong = panelhost(withFile, nowhere);
    QCOMPARE(wrong.status, 2);
    QVERIFY2(wrong.err.contains(q("password authentication failed for user \"secretive\"")), qPrintable(wrong.err));
    QVERIFY(!wrong.err.contains(q("Wr0ng")));
}

void PostgresTest::addresses_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("sentence");
    const QString end = q(" An address is postgresql://USER@HOST:PORT/DATABASE.\n");
    const QString secret = q("panelhost: --records contains a password; put it into a file and give "
                             "--records-password-file FILE.")
        + end;
    QTest::newRow("password") << q("postgresql://station:s3cret@server/line") << secret;
    QTest::newRow("password as option") << q("postgresql://station@server/line?password=s3cret") << secret;
    QTest::newRow("password in a place that is none") << q("postgressql://station:s3cret@server/line")
                                                      << q("panelhost: --records is \"...@server/line\", expected "
                                                           "sqlite:FILE, postgresql://USER@HOST/DATABASE or none.\n");
    QTest::newRow("no database") << q("postgresql://station@server")
                                 << q("panelhost: --records doesn't name the database.") + end;
    QTest::newRow("bad port") << q("postgresql://station:s3cret@server:port/line")
                              << q("panelhost: --records isn't a valid address.") + end;
    QTest::newRow("unknown option")
        << q("postgresql://station@server/line?sslmodus=require")
        << q("panelhost: --records has the option \"sslmodus\"; the options are host, local, "
             "sslmode, sslrootcert, sslcert, sslkey.")
            + end;
    QTest::newRow("unreachable") << q("postgresql://station@/line?host=/nonexistent") << q("No such file or directory");
}

void PostgresTest::addresses()
{
    QFETCH(QString, place);
    QFETCH(QString, sentence);
    const Result option = panelhost({q("runs"), q("--records"), place});
    QCOMPARE(option.status, 2);
    QVERIFY2(option.err.contains(sentence), qPrintable(option.err));
    const Result variable = panelhost({q("runs")}, {q("PANELHOST_RECORDS=") + place});
    QCOMPARE(variable.status, 2);
    QVERIFY2(variable.err.contains(QString(sentence).replace(q("--records "), q("PANELHOST_RECORDS "))),
             qPrintable(variable.err));
    QVERIFY(!(option.err + variable.err).contains(q("s3cret")));
}

void PostgresTest::passwordFiles()
{
    const QString name = m_directory->filePath(q("password"));
    const QStringList command{q("runs"), q("--records"), s_server->address(), q("--records-password-file")};
    QCOMPARE(panelhost(command + QStringList{name}).err,
             q("panelhost: The password can't be read from %1: No such file or directory.\n").arg(name));
    QCOMPARE(panelhost(command + QStringList{m_directory->path()}).err,
             q("panelhost: The password can't be read from %1: not a file.\n").arg(m_directory->path()));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(panelhost(command + QStringList{name}).err,
             q("panelhost: %1 is empty; its first line is the password.\n").arg(name));
    QVERIFY(file.write("s3cret\n") > 0 && file.flush()
            && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const Result open = panelhost(command + QStringList{name});
    QCOMPARE(open.err, q("panelhost: %1 contains a password, and other users may read it; use chmod 600.\n").arg(name));
}

// What is played is saved, sent, and printed as on this machine.
void PostgresTest::theCommands()
{
    const QString address = s_server->address(q("station"), q("&local=") + file());
    const Result played =
        panelhost({q("play"), q(LCD_SOURCE_DIR "/scenarios/machine-fail-0.yaml"),
                   q(LCD_SOURCE_DIR "/scenarios/repair-usb-fail.yaml"), q("--records"), address, q("--unit"), q("A1")});
    QCOMPARE(played.status, 0);
    QCOMPARE(played.err, QString());
    const QStringList runs{q("runs"), q("--json"), q("--unit"), q("A1"), q("--records")};
    const Result server = panelhost(runs + QStringList{address});
    QCOMPARE(server.out.count(QLatin1Char('\n')), 2);
    QCOMPARE(server.out, panelhost(runs + QStringList{q("sqlite:") + file()}).out);
    const QString id = QJsonDocument::fromJson(server.out.section(QLatin1Char('\n'), 0, 0).toUtf8())
                           .object()
                           .value(q("id"))
                           .toString();
    const Result run = panelhost({q("run"), id, q("--records"), address});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, panelhost({q("run"), id, q("--records"), q("sqlite:") + file()}).out);
    QVERIFY(run.out.contains(q("\"attempt\": 1")) && run.out.contains(q("{\"session\":")));

    QVERIFY(s_server->crash());
    const Result offline =
        panelhost({q("play"), q(LCD_SOURCE_DIR "/scenarios/machine-fail-0.yaml"), q("--records"), address});
    QCOMPARE(offline.status, 0);
    QVERIFY2(offline.err.contains(q("Runs can't be sent and wait in ") + file())
                 && offline.err.endsWith(q("panelhost: One run waits to be sent. It is sent at the next start.\n")),
             qPrintable(offline.err));
    QVERIFY2(s_server->start(), qPrintable(s_server->errorString()));
    QCOMPARE(panelhost({q("play"), q(LCD_SOURCE_DIR "/scenarios/machine-fail-0.yaml"), q("--records"), address}).err,
             QString());
    QCOMPARE(s_server->values(q("SELECT count(*) FROM run")), QStringList{q("4")});
}

void PostgresTest::theScriptOfTheSchema()
{
    QVERIFY(s_server->execute(q("DROP SCHEMA public CASCADE; CREATE SCHEMA public; GRANT USAGE ON SCHEMA public TO "
                                "public; CREATE ROLE \"a b\" LOGIN")));
    QString error;
    QVERIFY(!RecordStore::openServer(s_server->parsedAddress(), &error));
    const Result script = panelhost({q("schema"), q("--role"), q("a b")});
    QCOMPARE(script.status, 0);
    QVERIFY2(s_server->execute(script.out), qPrintable(s_server->errorString()));
    QVERIFY(!s_server->execute(script.out)); // the tables exist: nothing is changed
    auto address = s_server->parsedAddress();
    address.user = q("a b");
    const auto store = RecordStore::openServer(address, &error);
    QVERIFY2(store, qPrintable(error));
    QVERIFY2(store->save(someRuns(1).first(), "x", &error), qPrintable(error));
    QCOMPARE(panelhost({q("schema"), q("--from"), q("6")}).err,
             q("panelhost: --from is \"6\", expected a version from 0 to 5.\n"));
}

QTEST_GUILESS_MAIN(PostgresTest)

#include "tst_postgres.moc"
