/*
 * Runs a hosted control through Init and PrepareToRelease against a recording business object,
 * then checks the answers, the calls that object saw and the frame windows left behind. Most tests
 * are tables whose rows prepare a new business object by withdrawing interfaces, breaking queries
 * or changing its answers, and then embed and initialise a new control. Order matters: an Init
 * before the window exists is answered with false, and a release undoes what Init registered.
 * Expected calls are compared as exact text, so the helpers at the top spell them as the recorder
 * does. Reference counts taken around a step show whether the control kept a hold on the business
 * object.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "resource.h"
#include "tests/end_to_end/ControlFixture.h"
#include "tests/end_to_end/DiagnosisModule.h"

namespace end_to_end {

namespace {

// Expected on the navigation host in each row of the first test, also where Init refuses or fails,
// so setting it can't wait for a successful Init.
constexpr DWORD kFrameHelpContext = 11;
constexpr long kMonitorOnlyCommand = 30;

class InitAndReleaseTest : public ControlFixture {};

// RegisterCall(L"Services2") gives "Services2.RegisterUI(", the two ids and ", control, true)".
// Both words at the end are literal: the recorder writes "control" in place of the pointer, and
// the true is expected even where the business object refuses the registration, so it is not that
// object's answer.
std::wstring RegisterCall(const wchar_t* via, const wchar_t* invokeId = kInvokeId) {
    return std::wstring(via) + L".RegisterUI(" + kProgId + L", " + invokeId + L", control, true)";
}

// The flag is the answer that RegisterUI gave earlier, which the control has to remember and hand
// back: a refused registration is still unregistered, but with false.
std::wstring UnregisterCall(const wchar_t* via, bool registered) {
    return std::wstring(via) + L".UnregisterUI(" + kInvokeId + (registered ? L", true)" : L", false)");
}

// The rows show how Init picks its way. It refuses when the schema name is absent or written in
// another case, or when there is no DTM object. Otherwise it registers through Registration, and
// turns to Services2 when Registration is withdrawn.
TEST_F(InitAndReleaseTest, InitTestsTheSchemaAndRegistersThroughTheRegistrationObjectElseServices2) {
    // The list is copied: an initializer list's array lives only as long as the expression that made it.
    const auto withdraw = [](std::initializer_list<BusinessInterface> list) {
        return [interfaces = std::vector<BusinessInterface>(list)](RecordingBusinessObject& business) {
            for (const BusinessInterface which : interfaces) {
                business.Withdraw(which);
            }
        };
    };
    const struct {
        const char* name;
        std::function<void(RecordingBusinessObject&)> prepare;
        bool withDtm;
        const wchar_t* functionCall;
        // The code and the result together tell three outcomes apart: S_OK with true is a served
        // Init, S_OK with false is a refused call, and E_FAIL with false is a call that was taken
        // up but could not be completed.
        HRESULT code;
        VARIANT_BOOL result;
        // The registration, and the interface the texts come through; none for both when empty.
        std::wstring registration;
        // The dot belongs to the value, since "Services.GetText" does not occur in
        // "Services2.GetText" while a bare "Services" would fit both.
        const wchar_t* texts;
    } cases[] = {
        {"registration object", withdraw({}), true, kFunctionCall, S_OK, VARIANT_TRUE,
         RegisterCall(L"Registration"), L"Services."},
        {"services 2 alone", withdraw({BusinessInterface::Registration}), true, kFunctionCall, S_OK,
         VARIANT_TRUE, RegisterCall(L"Services2"), L"Services2."},
        {"refused registration", [](RecordingBusinessObject& b) { b.answers.acceptRegistration = false; },
         true, kFunctionCall, S_OK, VARIANT_TRUE, RegisterCall(L"Registration"), L"Services."},
        {"schema named anywhere", withdraw({}), true,
         L"<FDT><Note about='x-schema:DTMFunctionCallSchema.xml'/></FDT>", S_OK, VARIANT_TRUE,
         RegisterCall(L"Registration"), L"Services."},
        {"schema in another case", withdraw({}), true, L"<FDT xmlns='x-schema:dtmfunctioncallschema.xml'/>",
         S_OK, VARIANT_FALSE, L"", L""},
        {"no DTM object", withdraw({}), false, kFunctionCall, S_OK, VARIANT_FALSE, L"", L""},
        // The device application cannot start without IDtmUiServices2.
        {"no services 2", withdraw({BusinessInterface::Services2}), true, kFunctionCall, E_FAIL,
         VARIANT_FALSE, RegisterCall(L"Registration"), L"Services."},
        {"neither registration nor services 2",
         withdraw({BusinessInterface::Registration, BusinessInterface::Services2}), true, kFunctionCall,
         E_FAIL, VARIANT_FALSE, L"", L""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // A new object for each row, because withdrawn interfaces, changed answers and recorded
        // calls would otherwise carry over into the next one.
        business_ = MakeBusinessObject();
        item.prepare(*business_.Get());
        HostedControl control;
        ASSERT_EQ(control.Embed(), S_OK);
        const FdtAnswer answer =
            control.Init(item.withDtm ? business_->Unknown() : nullptr, item.functionCall);
        EXPECT_EQ(answer.code, item.code);
        EXPECT_EQ(answer.result, item.result);
        EXPECT_EQ(GetWindowContextHelpId(control.Frame().navigationHost), kFrameHelpContext);

        const auto registrations = business_->CallsTo(L"Registration.RegisterUI");
        const auto registrations2 = business_->CallsTo(L"Services2.RegisterUI");
        // Joining the two lists lets one comparison catch a control that registers twice: a call
        // through each interface would give two entries where one is expected.
        std::vector<std::wstring> both = registrations;
        both.insert(both.end(), registrations2.begin(), registrations2.end());
        if (item.registration.empty()) {
            EXPECT_TRUE(both.empty());
        } else {
            EXPECT_EQ(both, std::vector<std::wstring>{item.registration});
            // The recorded text cannot tell which object was passed, so the pointer is compared
            // here with the control's own.
            EXPECT_EQ(business_->RegisteredControl(), static_cast<const void*>(control.Fdt()));
        }
        const std::wstring texts = item.texts;
        // Checks both interfaces for the right use and for no use. With texts L"Services2." the
        // first pass expects no GetText call and the second expects some; with an empty texts both
        // passes expect none.
        for (const wchar_t* via : {L"Services.", L"Services2."}) {
            const bool used = !business_->CallsTo(std::wstring(via) + L"GetText").empty();
            EXPECT_EQ(used, texts == via) << testing::PrintToString(via);
        }
        // Picks out the refusals. The E_FAIL rows stay outside because a control that lacks
        // Services2 has already registered by the time it fails.
        if (item.result == VARIANT_FALSE && item.code == S_OK) {
            EXPECT_TRUE(business_->Calls().empty()) << "nothing is asked of a refused call";
            EXPECT_EQ(control.Frame().home, nullptr);
        }
    }
}

// In both rows the failure comes after the registration was accepted, so Init has to undo its own
// work: it unregisters with true, gives back its references and still leaves windows that have
// been laid out.
TEST_F(InitAndReleaseTest, AFailedInitUnregistersLetsGoAndLeavesALaidOutFrameThatOffersNothing) {
    const struct {
        const char* name;
        std::function<void(RecordingBusinessObject&)> prepare;
    } cases[] = {
        {"no services 2", [](RecordingBusinessObject& b) { b.Withdraw(BusinessInterface::Services2); }},
        {"a navigation that does not read",
         [](RecordingBusinessObject& b) { b.answers.navigation = L"<Nav"; }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        item.prepare(*business_.Get());
        // Taken after the row's preparation and before Init, so that an interface pointer kept by
        // the failed Init shows up as a higher count afterwards.
        const ULONG before = business_->References();
        HostedControl control;
        ASSERT_EQ(control.Embed(), S_OK);
        EXPECT_EQ(control.Init(business_->Unknown()).code, E_FAIL);
        EXPECT_EQ(business_->CallsTo(L"Registration.UnregisterUI"),
                  std::vector<std::wstring>{UnregisterCall(L"Registration", true)});
        EXPECT_EQ(business_->References(), before) << "the business object is as it was before Init";

        const FrameWindows frame = control.Frame();
        const RECT identification = PlaceInParent(frame.identification);
        // The height is checked first, because in a frame that was not laid out the top and bottom
        // could both be 0 and the comparison after this one would pass for nothing.
        EXPECT_GT(identification.bottom, identification.top);
        EXPECT_EQ(PlaceInParent(frame.toolbar).top, identification.bottom)
            << "the tool bar sits below the logo";
        EXPECT_LT(PlaceInParent(frame.navigationHost).right, PlaceInParent(frame.splitter).right)
            << "the tree takes its share of the splitter, not all of it";
        // Passes when there are no buttons at all; the rule is that no button left in the action
        // area may be enabled.
        for (HWND button = GetWindow(frame.action, GW_CHILD); button != nullptr;
             button = GetWindow(button, GW_HWNDNEXT)) {
            EXPECT_FALSE(IsWindowEnabled(button)) << testing::PrintToString(WindowText(button));
        }
        EXPECT_EQ(frame.home, nullptr) << "no view of a business object the control no longer has";
    }
}

// A broken query is not the same as a withdrawn interface. With Registration withdrawn, Init goes
// on to Services2 and succeeds; with its query broken, Init gives up before RegisterUI and answers
// E_FAIL, whichever error code the query returned.
TEST_F(InitAndReleaseTest, AnInitThatFailsAtItsFirstQueriesKeepsNothingAndTheNextInitIsServed) {
    const struct {
        const char* name;
        std::function<void(RecordingBusinessObject&)> prepare;
    } cases[] = {
        {"registration object",
         [](RecordingBusinessObject& b) { b.BreakQuery(BusinessInterface::Registration, E_UNEXPECTED); }},
        {"its text services",
         [](RecordingBusinessObject& b) { b.BreakQuery(BusinessInterface::Services, E_OUTOFMEMORY); }},
        {"services 2 in place of registration",
         [](RecordingBusinessObject& b) {
             b.Withdraw(BusinessInterface::Registration);
             b.BreakQuery(BusinessInterface::Services2, E_UNEXPECTED);
         }},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Kept apart from business_, so that the second Init on the same control gets an intact
        // object and the two reference counts do not mix.
        const auto broken = MakeBusinessObject();
        item.prepare(*broken.Get());
        const ULONG before = broken->References();
        HostedControl control;
        ASSERT_EQ(control.Embed(), S_OK);
        const FdtAnswer failed = control.Init(broken->Unknown());
        EXPECT_EQ(failed.code, E_FAIL);
        EXPECT_EQ(failed.result, VARIANT_FALSE);
        EXPECT_TRUE(broken->CallsTo(L"Registration.").empty())
            << "never asked to register, so not to unregister";
        EXPECT_EQ(broken->References(), before) << "the broken business object is not kept";
        EXPECT_EQ(PlaceInParent(control.Frame().toolbar).top,
                  PlaceInParent(control.Frame().identification).bottom)
            << "the frame is laid out";

        business_ = MakeBusinessObject();
        // The same control must take this call. A control that has been served answers a further
        // Init with false, so the failed attempt may not count as the first one.
        const FdtAnswer next = control.Init(business_->Unknown());
        EXPECT_EQ(next.code, S_OK);
        EXPECT_EQ(next.result, VARIANT_TRUE);
        EXPECT_EQ(business_->CallsTo(L"Registration.RegisterUI"),
                  std::vector<std::wstring>{RegisterCall(L"Registration")});
        EXPECT_NE(control.Frame().home, nullptr);
    }
}

// The name goes through the text lookup before it is shown: DTM_NAME comes out as "R512K
// Diagnosis", while "R512K plain" has no text of its own and is shown as it stands. The label has
// to be set although Init goes on to fail.
TEST_F(InitAndReleaseTest, WithoutServices2TheFrameStillShowsTheNameTheBusinessObjectGave) {
    const struct {
        const wchar_t* name;
        const wchar_t* line1;
    } cases[] = {
        {L"DTM_NAME", L"R512K Diagnosis"},
        {L"R512K plain", L"R512K plain"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(testing::PrintToString(item.name));
        business_ = MakeBusinessObject();
        business_->Withdraw(BusinessInterface::Services2);
        business_->answers.dtmInfo = DtmInfoDocument({.name = item.name});
        HostedControl control;
        ASSERT_EQ(control.Embed(), S_OK);
        EXPECT_EQ(control.Init(business_->Unknown()).code, E_FAIL);
        EXPECT_EQ(ItemText(control.Frame().identification, IDC_IDENT_LINE1), item.line1);
    }
}

// Covers the two moments at which Init is out of turn, before the window exists and after an Init
// that was served. Both answer S_OK with false, and the object passed in is neither called nor
// held.
TEST_F(InitAndReleaseTest, InitBeforeTheWindowExistsOrASecondInitAnswersFalseAndChangesNothing) {
    HostedControl control;
    const FdtAnswer early = control.Init(business_->Unknown());
    EXPECT_EQ(early.code, S_OK);
    EXPECT_EQ(early.result, VARIANT_FALSE);
    EXPECT_TRUE(business_->Calls().empty());
    EXPECT_EQ(business_->References(), 1u) << "the business object is not kept";

    Open(control);
    const std::wstring line1 = ItemText(control.Frame().identification, IDC_IDENT_LINE1);
    // Opening the control records calls of its own, so they are cleared to let the later check for
    // an empty list speak of the second Init alone.
    business_->ClearCalls();
    const auto other = MakeBusinessObject();
    other->answers.texts[L"QVX_VENDOR"] = L"Someone else";
    // The second call brings another invoke id. The unregistration at the end must still carry
    // kInvokeId, which shows that the id was not replaced.
    const FdtAnswer second = control.Init(other->Unknown(), kFunctionCall, L"second");
    EXPECT_EQ(second.code, S_OK);
    EXPECT_EQ(second.result, VARIANT_FALSE);
    EXPECT_TRUE(other->Calls().empty());
    EXPECT_EQ(other->References(), 1u);
    EXPECT_TRUE(business_->Calls().empty());
    EXPECT_EQ(ItemText(control.Frame().identification, IDC_IDENT_LINE1), line1);

    // The first registration stands.
    EXPECT_EQ(control.PrepareToRelease().result, VARIANT_TRUE);
    EXPECT_EQ(business_->CallsTo(L"Registration.UnregisterUI"),
              std::vector<std::wstring>{UnregisterCall(L"Registration", true)});
}

// The calls are compared in the order they were made: the command that ends monitoring comes
// before the unregistration, and both go through whichever interfaces the object has left.
TEST_F(InitAndReleaseTest, PrepareToReleaseStopsTheModelThenUnregistersAndLetsGoOfTheBusinessObject) {
    const std::wstring stop =
        L"Data.ExecuteCommand(2, " + std::to_wstring(kMonitorOnlyCommand) + L", <MonitorOnly checked='0' />)";
    const struct {
        const char* name;
        std::function<void(RecordingBusinessObject&)> prepare;
        // False leaves Init out, to show that a control with nothing to release still answers S_OK
        // and true without calling anyone.
        bool initialise;
        HRESULT code;
        std::vector<std::wstring> calls;
    } cases[] = {
        {"accepted registration",
         [](RecordingBusinessObject&) {},
         true,
         S_OK,
         {stop, UnregisterCall(L"Registration", true)}},
        {"refused registration",
         [](RecordingBusinessObject& b) { b.answers.acceptRegistration = false; },
         true,
         S_OK,
         {stop, UnregisterCall(L"Registration", false)}},
        {"registered through services 2",
         [](RecordingBusinessObject& b) { b.Withdraw(BusinessInterface::Registration); },
         true,
         S_OK,
         {stop, UnregisterCall(L"Services2", true)}},
        // Without IDtmUiData nothing was set to monitor only, so there is nothing to reset.
        {"no IDtmUiData",
         [](RecordingBusinessObject& b) { b.Withdraw(BusinessInterface::Data); },
         true,
         S_OK,
         {UnregisterCall(L"Registration", true)}},
        // A reset that fails does not hold the release back, and the answer says so.
        {"the reset fails",
         [](RecordingBusinessObject& b) { b.Fail(L"Data.ExecuteCommand"); },
         true,
         E_FAIL,
         {stop, UnregisterCall(L"Registration", true)}},
        {"never initialised", [](RecordingBusinessObject&) {}, false, S_OK, {}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        business_ = MakeBusinessObject();
        item.prepare(*business_.Get());
        HostedControl control;
        ASSERT_EQ(control.Embed(), S_OK);
        if (item.initialise) {
            ASSERT_EQ(control.Init(business_->Unknown()).code, S_OK);
        }
        const ULONG held = business_->References();
        business_->ClearCalls();

        const FdtAnswer first = control.PrepareToRelease();
        EXPECT_EQ(first.code, item.code);
        EXPECT_EQ(first.result, VARIANT_TRUE);
        std::vector<std::wstring> calls = business_->Calls();
        // Text lookups can come in between and are no part of the release order, so they are
        // dropped before the exact comparison.
        std::erase_if(calls,
                      [](const std::wstring& call) { return call.find(L"GetText") != std::wstring::npos; });
        EXPECT_EQ(calls, item.calls);
        if (item.initialise) {
            // A smaller count is enough here, as the control is still open and may hold some
            // references; the count of one is demanded after Close.
            EXPECT_LT(business_->References(), held) << "the frame and the model let go";
        }

        // A second call finds nothing to do.
        business_->ClearCalls();
        // The failure set up in "the reset fails" is still in force, yet this call answers S_OK:
        // the reset is not tried again and its error is reported once.
        const FdtAnswer second = control.PrepareToRelease();
        EXPECT_EQ(second.code, S_OK);
        EXPECT_EQ(second.result, VARIANT_TRUE);
        EXPECT_TRUE(business_->Calls().empty());

        control.Close();
        EXPECT_EQ(business_->References(), 1u) << "nothing of the control holds the business object";
    }
}

}  // namespace

}  // namespace end_to_end
