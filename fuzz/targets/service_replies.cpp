// What the results and message services answer: the instructor's submit file "<ID>.sub", the
// availability query's reply and the message service's reply.

#include "framework/plugins/UrlEncoding.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "tracking/MessageRecords.h"
#include "tracking/ResultsService.h"

FUZZ_TARGET(service_replies) {
    tracking::SubmitFile submit;
    std::string verdict;
    fuzz::withBoundedAllocations(input.size(), [&] {
        submit = tracking::readSubmitFile(input);
        verdict = tracking::queryVerdict(input);
        (void)tracking::messageDelivered(input);
    });
    FUZZ_CHECK(verdict == "OK" || verdict == "Error");
    // The address comes from the first line alone and is one address: no line end, no field.
    if (submit.address) {
        FUZZ_CHECK(submit.address->size() <= input.size());
        FUZZ_CHECK(submit.address->find_first_of("\r\n|") == std::string::npos);
        FUZZ_CHECK(!fw::WebAddressHost(*submit.address).empty());
    }
    // A page of the server is no submit file.
    if (!input.empty() && input.front() == '<')
        FUZZ_CHECK(!submit.address && submit.dataType == 1);
}
