// The front ends draw and feed what the platform exposes; see headless/ and desktop/.
