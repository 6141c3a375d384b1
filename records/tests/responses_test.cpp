/*
 * Checks the JSON layer between client and server: response envelopes are decoded from literal
 * bodies, inspected through their typed payloads, and in several cases encoded again and compared
 * as exact text. The same envelope logic is run over a single record, a list of records and a
 * turn's state. Bad input must come back as a failed result with a message, while absent members
 * are a valid answer that simply does not count as success.
 */
#include "records/entities.h"

#include <gtest/gtest.h>

using namespace Base::Network;
using engine::json::EncodeJson;

namespace {

// Every member of every record under a user, in wire order; the encoder must give back exactly this text.
constexpr const char* kUserAnswer =
    R"({"errors":[],"data":{"userId":42,"level":3,"experience":120,"experienceForNextLevel":300,)"
    R"("name":"Мария","bonus":1500,"shards":7,"wins":11,"points":950,"games":[)"
    R"({"gameId":"Penalty","level":2,"tickets":[{"isNew":false,"rateId":1,"count":2}],)"
    R"("rates":[{"rateId":1,"cost":100,"maxExperiencePrize":50,"minExperiencePrize":10,)"
    R"("maxShardPrize":5,"minShardPrize":1,"maxBonusPrize":400}]},)"
    R"({"gameId":"Fighter","level":0,"tickets":[],"rates":[]}]}})";

} // namespace

TEST(EntityEnvelopes, UserAnswerDecodesEveryMemberAndEncodesBackInWireOrder) {
    auto decoded = DecodeResponse<UserResponse>(kUserAnswer);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const UserResponse& response = *decoded.value();
    EXPECT_TRUE(response.Succeeded());

    const auto& user = response.data;
    // The ASSERT forms stop the test at once, which matters here and at the size checks because
    // the following lines dereference the pointer or index the list.
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->userId, 42);
    EXPECT_EQ(user->name, "Мария");
    EXPECT_EQ(user->experienceForNextLevel, 300);
    EXPECT_EQ(user->points, 950);
    ASSERT_EQ(user->games.size(), 2u);
    const auto& penalty = *user->games[0];
    EXPECT_EQ(penalty.GeType(), MinigameType::Penalty);
    ASSERT_EQ(penalty.tickets.size(), 1u);
    EXPECT_FALSE(penalty.tickets[0]->isNew);
    EXPECT_EQ(penalty.tickets[0]->count, 2);
    ASSERT_EQ(penalty.rates.size(), 1u);
    EXPECT_EQ(penalty.rates[0]->minShardPrize, 1);
    EXPECT_EQ(penalty.rates[0]->maxBonusPrize, 400);

    // Data() hands out the very record decoding made, not a copy.
    auto payload = std::any_cast<std::shared_ptr<UserEntity>>(response.Data());
    EXPECT_EQ(payload, user);

    // The text must match byte for byte, so Fighter's empty tickets and rates have to come back as
    // [] and may not be dropped.
    EXPECT_EQ(EncodeJson(response), kUserAnswer);
}

TEST(EntityEnvelopes, OtherEnvelopesDecodeTheirPayloads) {
    auto collections =
        DecodeResponse<CollectionResponse>(R"({"errors":[],"data":[{"collectionId":5,"name":"Cars","level":1,"items":[)"
                                           R"({"collectionItemId":1,"shards":2,"shardsRequired":4}]}]})");
    ASSERT_TRUE(collections.ok()) << collections.error();
    EXPECT_EQ(EncodeJson(*collections.value()), R"({"errors":[],"data":[{"collectionId":5,"name":"Cars","level":1,)"
                                                R"("items":[{"collectionItemId":1,"shards":2,"shardsRequired":4}]}]})");
    // any_cast needs the exact type held, here a vector of shared pointers, and throws
    // std::bad_any_cast for any other. The vector is a copy, but its pointers still lead to the
    // records that decoding made, which the comparison below confirms.
    auto list = std::any_cast<std::vector<std::shared_ptr<CollectionEntity>>>(collections.value()->Data());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], collections.value()->data[0]);

    auto leaders = DecodeResponse<LeaderbordsResponse>(
        R"({"errors":[],"data":[{"userId":3,"position":0,"name":"A","wins":9,"points":70,"rank":"gold"}]})");
    ASSERT_TRUE(leaders.ok()) << leaders.error();
    // The input also carries "rank", which is not in the expected text: a member the record does
    // not know is ignored on decoding and therefore lost on encoding.
    EXPECT_EQ(EncodeJson(*leaders.value()),
              R"({"errors":[],"data":[{"userId":3,"position":0,"name":"A","wins":9,"points":70}]})");

    auto turn = DecodeResponse<GameTurnResponse>(
        R"({"errors":[],"data":{"bonusPrize":0,"state":[1,-1,-1],"ticketId":"abc","finished":false}})");
    ASSERT_TRUE(turn.ok()) << turn.error();
    EXPECT_EQ(turn.value()->data->ticketId, "abc");
    EXPECT_EQ(turn.value()->data->Result(MinigameType::Penalty, 0), 1);

    auto result = DecodeResponse<GameResultResponse>(
        R"({"errors":[],"data":{"bonusPrize":250,"shardsPrize":3,"experience":40,"points":12}})");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(EncodeJson(*result.value()),
              R"({"errors":[],"data":{"bonusPrize":250,"shardsPrize":3,"experience":40,"points":12}})");
}

TEST(EntityEnvelopes, PresenceOfErrorsAndDataDecidesSuccess) {
    // The two flags tell whether a member is present and not null, not whether it holds anything:
    // "errors":[] sets hasErrors, while "data":null leaves hasData false.
    struct Case {
        const char* body;
        bool hasErrors;
        bool hasData;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {R"({"errors":[],"data":[]})", true, true, {}},
        {R"({"errors":["notEnoughBonus"],"data":[]})", true, true, {"notEnoughBonus"}},
        {R"({"errors":["a","b"]})", true, false, {"a", "b"}},
        {R"({"errors":[]})", true, false, {}},
        {R"({"errors":[],"data":null})", true, false, {}},
        {R"({"data":[]})", false, true, {}},
        {R"({"errors":null,"data":[]})", false, true, {}},
        {R"({})", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto decoded = DecodeResponse<LeaderbordsResponse>(c.body);
        // Each of these bodies must decode, even {}. A missing envelope member is not a decoding
        // error; it only shows in the flags.
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value()->hasErrors, c.hasErrors);
        EXPECT_EQ(decoded.value()->hasData, c.hasData);
        EXPECT_EQ(decoded.value()->errors, c.errors);
        // Success needs both members and an empty error list, so of these cases only the first
        // succeeds. The second has both members but carries a key, and the sixth lacks "errors"
        // altogether.
        EXPECT_EQ(decoded.value()->Succeeded(), c.hasErrors && c.hasData && c.errors.empty());
    }

    auto noUser = DecodeResponse<UserResponse>(R"({"errors":[]})");
    ASSERT_TRUE(noUser.ok());
    EXPECT_FALSE(noUser.value()->Succeeded());
    // Without data the pointer stays null instead of leading to a default user, so a caller has to
    // check Succeeded() before using it.
    EXPECT_EQ(noUser.value()->data, nullptr);
}

TEST(EntityEnvelopes, MalformedAnswersFailWithoutThrowing) {
    // The bodies go from text that is no JSON object, through a wrong type for a member, to bad
    // values deep in nested lists. The numbers probe the int range: 4294967296 is 2^32,
    // -2147483649 is one below the smallest 32-bit int, and 1.5 must not be truncated to 1.
    const char* userBodies[] = {
        "",
        "<html>502 Bad Gateway</html>",
        "null",
        R"(["errors"])",
        R"("errors")",
        R"({"errors":[],"data":{"userId":1})",
        R"({"errors":"boom","data":{}})",
        R"({"errors":[7],"data":{}})",
        R"({"errors":[],"data":[]})",
        R"({"errors":[],"data":{"userId":"42"}})",
        R"({"errors":[],"data":{"userId":4294967296}})",
        R"({"errors":[],"data":{"bonus":-2147483649}})",
        R"({"errors":[],"data":{"level":1.5}})",
        R"({"errors":[],"data":{"games":{}}})",
        R"({"errors":[],"data":{"games":[null]}})",
        R"({"errors":[],"data":{"games":[{"gameId":"Penalty","rates":[null]}]}})",
        R"({"errors":[],"data":{"games":[{"tickets":[{"isNew":1}]}]}})",
        R"({"errors":[],"data":{"games":[{"gameId":3}]}})",
    };
    for (const char* body : userBodies) {
        SCOPED_TRACE(body);
        // Starts as a failure with an empty message, so the last check below passes only if
        // DecodeResponse supplied a message of its own.
        engine::Result<std::shared_ptr<UserResponse>> decoded = engine::Result<std::shared_ptr<UserResponse>>::Fail("");
        EXPECT_NO_THROW(decoded = DecodeResponse<UserResponse>(body));
        EXPECT_FALSE(decoded.ok());
        EXPECT_FALSE(decoded.error().empty());
    }

    // For a list payload an object is the wrong shape, null elements are refused at both levels,
    // and the largest 64-bit integer must be rejected for collectionId instead of being narrowed.
    const char* listBodies[] = {
        R"({"errors":[],"data":{}})",
        R"({"errors":[],"data":[null]})",
        R"({"errors":[],"data":[{"collectionId":1,"items":[null]}]})",
        R"({"errors":[],"data":[{"collectionId":9223372036854775807}]})",
    };
    for (const char* body : listBodies) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(DecodeResponse<CollectionResponse>(body).ok());
    }
    // One null in the state list fails the whole answer, and the string "true" is not converted to
    // a boolean.
    EXPECT_FALSE(DecodeResponse<GameTurnResponse>(R"({"errors":[],"data":{"state":[1,null]}})").ok());
    EXPECT_FALSE(DecodeResponse<GameTurnResponse>(R"({"errors":[],"data":{"finished":"true"}})").ok());
}

TEST(EntityRequests, BodiesUseTheWireNames) {
    // Designated initialisers must follow the declaration order of the members, and the encoded
    // text is expected in that order too.
    EXPECT_EQ(EncodeJson(LoginRequest{.login = "79001234567", .password = "pw", .deviceId = "dev-1"}),
              R"({"login":"79001234567","password":"pw","deviceId":"dev-1"})");
    EXPECT_EQ(EncodeJson(GameRequest{.rateId = 2}), R"({"rateId":2})");
    EXPECT_EQ(EncodeJson(GameTurnRequest{.position = 1}), R"({"position":1})");
}
