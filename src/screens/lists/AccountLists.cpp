/*
 * Builds the account screen's lists on one app and session, and passes a page choice on with the
 * page size of the list it concerns.
 */
#include "screens/lists/AccountLists.h"

#include "screens/lists/PageRequest.h"

namespace Pellucor {

AccountLists::AccountLists(App& app, APIManager& session)
    : inbox(app, session), referrals(app, session), invitation(app, session),
      screenshots(app, "account", kSharedPanel), app_(app), session_(session)
{}

void AccountLists::SelectPagePagination(int page, PaginationFor kind)
{
    // Other kinds keep this default; `typeInbox` is passed along whatever the kind.
    int limit = Pagination::kLimitPerPage;
    if (kind == PaginationFor::Inbox)
        limit = inbox.paginationListMessage.limitPerPage;
    else if (kind == PaginationFor::Referral_History)
        limit = referrals.paginationListReferral.limitPerPage;
    Pellucor::SelectPagePagination(app_, session_, page, kind, limit, inbox.typeInbox);
}

} // namespace Pellucor
