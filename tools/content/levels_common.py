"""Helpers the level scripts share: rows of houses and trees along a road."""
import props as P


def houses(lv, path, side=20, spacing=24, walls=("HouseWall", "GreenHomes", "Brick"), **kw):
    rng = lv.rng
    lv.along(path, lambda n, x, z, yaw: P.house("House" + n, x, z, rng.uniform(8, 12), rng.uniform(8, 11),
                                                rng.uniform(5, 8), rng.choice(walls), "Roof", yaw),
             side, spacing, prefix="House", **kw)


def trees(lv, path, side=12, spacing=18, maker=None, **kw):
    rng = lv.rng
    maker = maker or (lambda n, x, z, yaw: P.tree("Tree" + n, x, z, rng.uniform(6, 9)))
    lv.along(path, maker, side, spacing, jitter=4, prefix="Tree", **kw)


