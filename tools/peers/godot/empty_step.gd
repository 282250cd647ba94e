extends Node

func _process(delta):
	pass
