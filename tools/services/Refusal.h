#pragma once

#include <QString>

#include <stdexcept>

namespace Pellucor::Services {

/// A request that is refused: thrown anywhere inside a handler, it rolls back the open transaction
/// and becomes the envelope's error reply with this HTTP status.
class Refusal : public std::runtime_error
{
public:
    Refusal(int status, QString message)
        : std::runtime_error("refused"), status(status), message(std::move(message))
    {}

    int status;
    QString message;
};

} // namespace Pellucor::Services
