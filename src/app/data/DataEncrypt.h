#pragma once

#include "app/data/IDataEncrypt.h"

namespace app {

// Two length-prefixed markers inserted at fixed positions, then zlib. The markers and positions are
// fixed for all builds: other values could not read the files already written.
class DataEncrypt : public IDataEncrypt
{
public:
    QByteArray fileInsert(const QByteArray& archive) const override;
    std::optional<QByteArray> fileClear(const QByteArray& bytes) const override;
};

} // namespace app
