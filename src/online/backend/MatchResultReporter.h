#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace Pellucor {

class App;

/// The match's result as the backend takes it.
struct PvpResult
{
    std::string player1; ///< the first seat record's user id
    std::string player2;
    std::string winner; ///< "player1" or "player2"
    int type = 0;       ///< the match type, which is also the fee
};

/// Reports a result to "pvp-server/pvp/finish-match" with the server's own bearer key and waits for
/// the reply. No overlay, no status handling, no refresh, never repeated: the server's word is final
/// and it quits on its own schedule. Logs "Success : " or "Failed : " with the reply, masked.
Routine ResultPvPServer(App& app, std::string apiUrl, std::string bearer, PvpResult result, int& inFlight);

/// The dedicated server's session for the result report: the base URL and the bearer key from the
/// server's configuration. Kept for the whole process; a server that is about to quit asks it
/// whether a report is still on its way.
class MatchResultReporter : public Component
{
public:
    /// Real seconds before a report is given up.
    static constexpr double kTimeoutSeconds = 10;

    static MatchResultReporter* Instance(App& app);

    std::string APIUrl, Bearer;

    void ResultPvP(const std::string& uid1, const std::string& uid2, const std::string& winner, int type);
    bool InFlight() const { return inFlight_ > 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int inFlight_ = 0;
};

} // namespace Pellucor
