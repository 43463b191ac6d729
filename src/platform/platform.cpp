// The SDL binding's translation units live beside this file and in sdl/.
