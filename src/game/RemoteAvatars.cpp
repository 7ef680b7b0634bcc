/*
 * Lists a pose for each remote player the client reports as aboard and on foot, for the interior
 * view to draw.
 */
#include "game/RemoteAvatars.h"

#include "game/GameWorld.h"

std::vector<AvatarPose> remoteAvatarPoses(const GameWorld& world) {
    std::vector<AvatarPose> poses;
    const NetClient& client = world.net.client;
    // A client that has not joined has no remotes, so the list comes back empty.
    if (!client.joined()) return poses;
    const auto& weapons = world.player.body.handWeapons;
    for (int slot = 0; slot < client.remoteCount(); ++slot) {
        const auto& remote = client.remote(slot);
        if (!remote || !remote->aboard || remote->activity != OnFoot) continue;
        AvatarPose pose;
        pose.position = remote->body.position;
        pose.yaw = remote->body.yaw;
        pose.animTime = remote->body.walkSeconds;
        const size_t weapon = static_cast<size_t>(remote->body.weapon);
        // The same models the player's own hand weapons use.
        if (weapon < weapons.size() && !weapons[weapon].viewModelPath.empty())
            pose.weapon = world.interior.modelCache.find(weapons[weapon].viewModelPath);
        poses.push_back(pose);
    }
    return poses;
}
