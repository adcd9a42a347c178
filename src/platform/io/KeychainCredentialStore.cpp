/*
 * Runs each operation as one QKeychain job: set up, connected to its handler, then started. The
 * class adds no state; accounts are keys under one service name. write() and remove() share
 * start(), while read() connects its own job because it hands back text. Handlers run inside
 * runGuarded, as they are called from Qt's signal delivery.
 */
#include "platform/io/KeychainCredentialStore.h"

#include "platform/core/Error.h"

#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString service = QStringLiteral("brisloom");

// Jobs delete themselves after finished(); the handler never refers to the store, which may be gone.
template <class JobType> JobType* makeJob(const QString& account)
{
    auto* job = new JobType(service);
    job->setAutoDelete(true);
    // With the fallback off, a job fails when there is no keychain rather than storing the secret
    // as plain text.
    job->setInsecureFallback(false);
    job->setKey(account);
    return job;
}

template <class JobType> void start(JobType* job, CredentialStore::DoneHandler done)
{
    QObject::connect(job, &QKeychain::Job::finished, job, [done = std::move(done)](QKeychain::Job* finished) {
        if (done)
            runGuarded([&] { done(finished->error() == QKeychain::NoError); });
    });
    job->start();
}

} // namespace

void KeychainCredentialStore::read(const QString& account, ReadHandler done)
{
    auto* job = makeJob<QKeychain::ReadPasswordJob>(account);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, done = std::move(done)] {
        if (!done)
            return;
        std::optional<QString> secret;
        // A missing entry is an error too, so it reports none.
        if (job->error() == QKeychain::NoError)
            secret = job->textData();
        runGuarded([&] { done(secret); });
    });
    job->start();
}

void KeychainCredentialStore::write(const QString& account, const QString& secret, DoneHandler done)
{
    auto* job = makeJob<QKeychain::WritePasswordJob>(account);
    job->setTextData(secret);
    start(job, std::move(done));
}

void KeychainCredentialStore::remove(const QString& account, DoneHandler done)
{
    start(makeJob<QKeychain::DeletePasswordJob>(account), std::move(done));
}

} // namespace platform
