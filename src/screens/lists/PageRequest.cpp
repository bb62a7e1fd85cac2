/*
 * Plays the button sound and sends the one session request that fits the list's kind, with page
 * and page size passed on unchanged.
 */
#include "screens/lists/PageRequest.h"

#include "foundation/audio/GlobalAudio.h"
#include "online/backend/APIManager.h"

namespace Pellucor {

void SelectPagePagination(App& app, APIManager& session, int page, PaginationFor kind, int limitPerPage,
                          const std::string& typeInbox)
{
    GlobalAudio::PlayOneSound(app, TypeAudio::UI, "ButtonGeneral");
    switch (kind) {
    case PaginationFor::Inbox:
        session.GetListMessage(page, limitPerPage, typeInbox);
        break;
    case PaginationFor::Deposit_History:
        session.GetDepositHistory(page, limitPerPage);
        break;
    case PaginationFor::Payout_History:
        session.GetPayoutsHistory(page, limitPerPage);
        break;
    case PaginationFor::Referral_History:
        session.GetListReferral(page, limitPerPage);
        break;
    // These kinds still play the sound but request nothing. Naming them instead of using a
    // `default` lets a compiler warn when a new kind is not handled.
    case PaginationFor::ReferralWithdraw_History:
    case PaginationFor::ExchangeWithdraw_History:
        break;
    }
}

} // namespace Pellucor
