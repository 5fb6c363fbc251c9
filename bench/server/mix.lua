-- The request mix of a game's players, for wrk: about 70% reads of the
-- inventory and the player data, 25% grants and spends, 5% logins. The
-- session tickets come from the file named by $OFFBOARD_BENCH_TICKETS (one
-- "custom_id ticket" a line), made by run.sh before the load starts.

local players = {}
local file = assert(io.open(os.getenv("OFFBOARD_BENCH_TICKETS"), "r"))
for line in file:lines() do
  local custom, ticket = line:match("^(%S+) (%S+)$")
  if custom then players[#players + 1] = { custom = custom, ticket = ticket } end
end
file:close()

local counter = 0

function init(args)
  math.randomseed(tonumber(os.getenv("OFFBOARD_BENCH_SEED") or "1") + counter)
  counter = counter + 1
end

local function post(path, body, ticket)
  local headers = { ["Content-Type"] = "application/json" }
  if ticket then headers["Authorization"] = "Bearer " .. ticket end
  return wrk.format("POST", path, headers, body)
end

function request()
  local player = players[math.random(#players)]
  local roll = math.random(100)
  if roll <= 40 then
    return post("/v1/GetUserInventory", "{}", player.ticket)
  elseif roll <= 70 then
    return post("/v1/GetUserData", '{"Keys":[]}', player.ticket)
  elseif roll <= 82 then
    return post("/v1/AddUserVirtualCurrency", '{"VirtualCurrency":"AC","Amount":1}', player.ticket)
  elseif roll <= 95 then
    return post("/v1/SubtractUserVirtualCurrency", '{"VirtualCurrency":"AC","Amount":1}', player.ticket)
  else
    return post("/v1/LoginWithCustomId", '{"CustomId":"' .. player.custom .. '","CreateAccount":false}', nil)
  end
end

local failures = 0
function response(status, headers, body)
  if status ~= 200 then failures = failures + 1 end
end

function done(summary, latency, requests)
  io.write(string.format("non-200 answers: %d of %d\n", summary.errors.status, summary.requests))
end
