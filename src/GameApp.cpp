// GameApp: the one application object of the game.
