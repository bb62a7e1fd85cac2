#pragma once

#include "screens/lists/Pagination.h"

#include <string>

namespace Pellucor {

class APIManager;
class App;

/// Requests page `page` of the list of kind `kind` with that list's page size: the inbox (in the
/// category `typeInbox`), the deposit, payout and referral histories. The two withdrawal histories
/// have no request. Plays "ButtonGeneral".
void SelectPagePagination(App& app, APIManager& session, int page, PaginationFor kind, int limitPerPage,
                          const std::string& typeInbox = "general");

} // namespace Pellucor
